// UTF-8 to GB18030 through iconv (the C library's on Linux).
#include <cerrno>
#include <iconv.h>

#include "framework/encoding/gb18030_encoder.h"

struct CGb18030Encoder::Impl {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
};

CGb18030Encoder::CGb18030Encoder() : m_impl(new Impl) { m_impl->handle = iconv_open("GB18030", "UTF-8"); }

CGb18030Encoder::~CGb18030Encoder() {
    if (m_impl->handle != reinterpret_cast<iconv_t>(-1)) iconv_close(m_impl->handle);
}

bool CGb18030Encoder::AppendUtf8(std::string_view utf8, std::string& gb18030) {
    if (m_impl->handle == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(m_impl->handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // A character takes at most four bytes either way, and most take fewer
    // in GB18030 than in UTF-8: one growth step is rare.
    std::size_t start = gb18030.size();
    gb18030.resize(start + inLeft + 16);
    for (;;) {
        char* out = &gb18030[start];
        std::size_t outLeft = gb18030.size() - start;
        const std::size_t rc = iconv(m_impl->handle, &in, &inLeft, &out, &outLeft);
        start = gb18030.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno != E2BIG) {
            gb18030.resize(start);
            return false;
        }
        gb18030.resize(gb18030.size() + inLeft * 2 + 16);
    }
    gb18030.resize(start);
    return true;
}

std::string PathAsText(const std::string& path) { return path; }
