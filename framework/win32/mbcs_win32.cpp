// Lead-byte test by the GBK rules, not the system's ANSI code page: the
// program's texts are GB18030 on every Windows (an English one has no lead
// bytes at all).
#include <windows.h>

#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace mbcs

// UTF-8 to GB18030 and GB18030 to UTF-16 through the program's own codec
// (framework/core/gb18030_codec.h), never the system's tables: Wine has no
// code page 54936, and the ANSI code page is the wrong one in most locales.
// One codec for the loader, the console and the window means a character
// reads back as the same character wherever it is shown.
#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/gb18030.h"
#include "framework/core/gb18030_codec.h"
#include "framework/core/utf_check.h"

struct CGb18030Encoder::Impl {};

CGb18030Encoder::CGb18030Encoder() : m_impl(new Impl) {}

CGb18030Encoder::~CGb18030Encoder() = default;

bool CGb18030Encoder::AppendUtf8(std::string_view utf8, std::string& gb18030) {
    if (utf8.empty()) return true;
    const int inLength = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring wide;
    WithLibraryOutOfMemory([&] { wide.resize(static_cast<std::size_t>(wideLength)); });
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, &wide[0], wideLength);
    return WithLibraryOutOfMemory([&] {
        for (std::size_t pos = 0; pos < wide.size(); ++pos) {
            char32_t codePoint = wide[pos];
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF && pos + 1 < wide.size()) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (wide[pos + 1] - 0xDC00u);
                ++pos;
            }
            if (!gb18030::AppendEncoded(codePoint, gb18030)) return false;
        }
        return true;
    });
}

bool WideFromGb18030(std::string_view text, std::wstring& wide) {
    wide.clear();
    bool valid = true;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = gb18030::Decode(text, pos, codePoint);
        if (length == 0) {
            wide += static_cast<wchar_t>(0xFFFD);
            valid = false;
            ++pos;
            continue;
        }
        if (codePoint >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(codePoint);
        }
        pos += length;
    }
    return valid;
}

// A path that is not valid UTF-8 came from an A function in the ANSI code
// page (see file_stream_win32.cpp) and is shown as it stands.
std::string PathAsText(const std::string& path) {
    const CUtfCheck check = CheckUtf8(path.data(), path.size());
    if (check.bMalformed || check.nValid < path.size()) return path;
    std::string text;
    CGb18030Encoder encoder;
    return encoder.AppendUtf8(path, text) ? text : path;
}
