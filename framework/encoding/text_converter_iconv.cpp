// Conversion through iconv (the C library's on Linux).
#include "framework/encoding/text_converter.h"

#include <array>
#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

#include "framework/encoding/encoding_names.h"

// Converts byte strings between two named encodings through one iconv descriptor, opened in the
// constructor and closed in the destructor. Strict and lenient conversion both run Convert, which
// stops at the first byte it cannot convert: the strict call reports that stop as failure, the
// lenient one writes the byte as an escape and resumes behind it. When no conversion is needed, no
// descriptor is opened and the text is copied.
struct CTextConverter::Impl {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    bool passThrough = false;

    // Converts as much as it can; answers the index of the first byte that
    // cannot be converted, or text.size().
    std::size_t Convert(std::string_view text, std::size_t start, std::string& out) const {
        // The descriptor is reused, so a shift state left by an earlier text must be cleared
        // first.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data()) + start;
        std::size_t inLeft = text.size() - start;
        // On the stack: most texts are a name, converted one at a time.
        std::array<char, 4096> buffer;
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t rc = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), buffer.size() - outLeft);
            // E2BIG only means the buffer is full; in and inLeft have already advanced, so the
            // loop goes on. After another error inLeft still counts the offending byte.
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) break;
        }
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        // Null input writes whatever returns a stateful encoding to its initial state, so an
        // escape appended after a stop reads as plain characters.
        iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        return text.size() - inLeft;
    }
};

CTextConverter::CTextConverter(const std::string& from, const std::string& to) : m_impl(new Impl) {
    if (to.empty() || EncodingNameKey(from) == EncodingNameKey(to)) {
        m_impl->passThrough = true;
        return;
    }
    m_impl->handle = iconv_open(to.c_str(), from.c_str());
}

CTextConverter::~CTextConverter() {
    if (!m_impl->passThrough && m_impl->handle != reinterpret_cast<iconv_t>(-1)) iconv_close(m_impl->handle);
}

bool CTextConverter::IsValid() const {
    return m_impl->passThrough || m_impl->handle != reinterpret_cast<iconv_t>(-1);
}

std::string CTextConverter::ConvertLenient(const std::string& text) const {
    if (m_impl->passThrough) return text;
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos = m_impl->Convert(text, pos, out);
        // Stepping over the byte guarantees progress: a stop at index 3 escapes that byte and
        // resumes at 4.
        if (pos < text.size()) out += HexEscape(static_cast<unsigned char>(text[pos++]));
    }
    return out;
}

bool CTextConverter::ConvertStrict(std::string_view text, std::string& converted) const {
    converted.clear();
    if (m_impl->passThrough) {
        converted.assign(text);
        return true;
    }
    return m_impl->Convert(text, 0, converted) == text.size();
}

std::string TerminalEncoding() {
    // Without this call the process stays in the "C" locale, and nl_langinfo would report that
    // locale's codeset.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? codeset : "";
}
