// Lead-byte test by the GBK rules, not the system's ANSI code page: the
// program's texts are GB18030 on every Windows (an English one has no lead
// bytes at all).
#include <windows.h>

#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace mbcs

// UTF-8 to GB18030 through UTF-16 with the system's tables (code page
// 54936), never the ANSI code page: the held text is GB18030 in every
// locale. Where the system lacks code page 54936 (Wine), GB18030 is put
// together from its parts: the two-byte part is GBK's, code page 936, and
// the four-byte part is arithmetic.
#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/gb18030.h"
#include "framework/core/gb18030_ranges.h"
#include "framework/core/utf_check.h"

namespace {

constexpr UINT kGb18030CodePage = 54936;
constexpr UINT kGbkCodePage = 936;

// One character (one or two UTF-16 units) in GBK when code page 936 holds
// it exactly, else in GB18030's four bytes. The euro sign, a single byte in
// code page 936, is A2 E3 in GB18030.
bool AppendCharacterFromParts(const wchar_t* units, int count, std::string& out) {
    const std::uint32_t codePoint =
        count == 2 ? 0x10000 + ((units[0] - 0xD800u) << 10) + (units[1] - 0xDC00u) : static_cast<std::uint32_t>(units[0]);
    if (codePoint == 0x20AC) {
        out += "\xA2\xE3";
        return true;
    }
    if (count == 1) {
        char bytes[2];
        BOOL usedDefault = FALSE;
        const int length =
            WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, units, 1, bytes, 2, nullptr, &usedDefault);
        if (length == 2 && !usedDefault) {
            out.append(bytes, 2);
            return true;
        }
    }
    return AppendGb18030FourByte(codePoint, out);
}

bool AppendFromParts(const std::wstring& wide, std::string& out) {
    for (std::size_t pos = 0; pos < wide.size();) {
        const wchar_t unit = wide[pos];
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            ++pos;
            continue;
        }
        const int count = unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < wide.size() ? 2 : 1;
        if (!AppendCharacterFromParts(wide.data() + pos, count, out)) return false;
        pos += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

struct CGb18030Encoder::Impl {
    bool bSystemHasGb18030 = IsValidCodePage(kGb18030CodePage) != FALSE;
};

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
    if (!m_impl->bSystemHasGb18030) return WithLibraryOutOfMemory([&] { return AppendFromParts(wide, gb18030); });
    const int outLength =
        WideCharToMultiByte(kGb18030CodePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (outLength <= 0) return false;
    const std::size_t start = gb18030.size();
    WithLibraryOutOfMemory([&] { gb18030.resize(start + static_cast<std::size_t>(outLength)); });
    WideCharToMultiByte(kGb18030CodePage, 0, wide.data(), wideLength, &gb18030[start], outLength, nullptr, nullptr);
    return true;
}

namespace {

// One character of GB18030 from its parts, as UTF-16; the bytes it took.
std::size_t AppendWideFromParts(const unsigned char* bytes, std::size_t left, std::wstring& wide, bool& valid) {
    std::uint32_t codePoint = 0;
    if (left >= 4 && DecodeGb18030FourByte(bytes, codePoint)) {
        if (codePoint >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(codePoint);
        }
        return 4;
    }
    if (left >= 2 && bytes[0] == 0xA2 && bytes[1] == 0xE3) {
        wide += static_cast<wchar_t>(0x20AC);
        return 2;
    }
    wchar_t unit = 0;
    if (left >= 2 && bytes[0] != 0x80 && bytes[0] != 0xFF &&
        MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes), 2, &unit, 1) == 1) {
        wide += unit;
        return 2;
    }
    wide += static_cast<wchar_t>(0xFFFD);
    valid = false;
    return 1;
}

}  // namespace

bool WideFromGb18030(std::string_view text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    if (IsValidCodePage(kGb18030CodePage)) {
        const int inLength = static_cast<int>(text.size());
        int length = MultiByteToWideChar(kGb18030CodePage, MB_ERR_INVALID_CHARS, text.data(), inLength, nullptr, 0);
        const bool valid = length > 0;
        const DWORD flags = valid ? MB_ERR_INVALID_CHARS : 0;
        if (!valid) length = MultiByteToWideChar(kGb18030CodePage, 0, text.data(), inLength, nullptr, 0);
        if (length <= 0) return false;
        WithLibraryOutOfMemory([&] { wide.resize(static_cast<std::size_t>(length)); });
        MultiByteToWideChar(kGb18030CodePage, flags, text.data(), inLength, &wide[0], length);
        return valid;
    }
    bool valid = true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t pos = 0; pos < text.size();) {
        if (bytes[pos] < 0x80) {
            wide += static_cast<wchar_t>(bytes[pos++]);
            continue;
        }
        pos += AppendWideFromParts(bytes + pos, text.size() - pos, wide, valid);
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
