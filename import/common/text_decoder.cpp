// Decoding through iconv, or through UTF-16 with the Windows code pages;
// GB18030 on Windows through the program's own codec, since not every
// system has its code page (Wine has none).
#include "import/common/text_decoder.h"

#include <cerrno>

#include "import/common/utf8.h"

#ifdef _WIN32
#include <windows.h>

#include "framework/core/gb18030_codec.h"
#else
#include <iconv.h>
#endif

#ifdef _WIN32

struct CTextDecoder::Impl {
    UINT codePage = 0;
    bool utf8 = false;
    bool gb18030 = false;
};

namespace {

UINT CodePageOf(const std::string& encoding) {
    if (encoding == "GBK") return 936;
    if (encoding == "CP950") return 950;
    return 0;
}

}  // namespace

CTextDecoder::CTextDecoder(const std::string& encoding) : m_impl(new Impl) {
    m_impl->utf8 = encoding == "UTF-8";
    m_impl->gb18030 = encoding == "GB18030";
    m_impl->codePage = CodePageOf(encoding);
}

CTextDecoder::~CTextDecoder() = default;

bool CTextDecoder::IsValid() const {
    return m_impl->utf8 || m_impl->gb18030 || (m_impl->codePage != 0 && IsValidCodePage(m_impl->codePage));
}

bool CTextDecoder::Decode(std::string_view text, std::string& utf8) {
    utf8.clear();
    if (m_impl->utf8) {
        if (!utf8::IsValid(text)) return false;
        utf8.assign(text);
        return true;
    }
    if (m_impl->gb18030) {
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t codePoint = 0;
            const std::size_t length = gb18030::Decode(text, pos, codePoint);
            if (length == 0) return false;
            utf8::Append(utf8, codePoint);
            pos += length;
        }
        return true;
    }
    if (text.empty()) return true;
    const int inLength = static_cast<int>(text.size());
    const int wideLength =
        MultiByteToWideChar(m_impl->codePage, MB_ERR_INVALID_CHARS, text.data(), inLength, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(m_impl->codePage, MB_ERR_INVALID_CHARS, text.data(), inLength, &wide[0], wideLength);
    const int outLength = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (outLength <= 0) return false;
    utf8.resize(static_cast<std::size_t>(outLength));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], outLength, nullptr, nullptr);
    return true;
}

#else

struct CTextDecoder::Impl {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    bool utf8 = false;
};

CTextDecoder::CTextDecoder(const std::string& encoding) : m_impl(new Impl) {
    m_impl->utf8 = encoding == "UTF-8";
    if (!m_impl->utf8) m_impl->handle = iconv_open("UTF-8", encoding.c_str());
}

CTextDecoder::~CTextDecoder() {
    if (m_impl->handle != reinterpret_cast<iconv_t>(-1)) iconv_close(m_impl->handle);
}

bool CTextDecoder::IsValid() const { return m_impl->utf8 || m_impl->handle != reinterpret_cast<iconv_t>(-1); }

// A character of these encodings is at most four bytes and becomes at most
// four bytes of UTF-8, so room for four times the input is always enough;
// an incomplete character at the end is invalid text, as it should be.
bool CTextDecoder::Decode(std::string_view text, std::string& utf8) {
    utf8.clear();
    if (m_impl->utf8) {
        if (!utf8::IsValid(text)) return false;
        utf8.assign(text);
        return true;
    }
    iconv(m_impl->handle, nullptr, nullptr, nullptr, nullptr);
    utf8.resize(text.size() * 4 + 4);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = &utf8[0];
    std::size_t outLeft = utf8.size();
    const std::size_t rc = iconv(m_impl->handle, &in, &inLeft, &out, &outLeft);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return false;
    utf8.resize(utf8.size() - outLeft);
    return true;
}

#endif
