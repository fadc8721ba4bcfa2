// Texts through the program's own GB18030 conversion; paths through the
// system's UTF-8 one, which every Windows has.
#include "framework/win32/api/wide_text.h"

#include <windows.h>

#include "framework/encoding/gb18030_codec.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units on Windows");

std::wstring WideFromText(std::string_view text) {
    const std::u16string wide = gb18030::ToUtf16(text);
    return std::wstring(wide.begin(), wide.end());
}

CString TextFromWide(std::wstring_view wide) {
    return CString(gb18030::FromUtf16(std::u16string(wide.begin(), wide.end())));
}

std::wstring WideFromPath(const CString& strPath) {
    const std::string_view path = strPath.View();
    if (path.empty()) return std::wstring();
    const int nBytes = static_cast<int>(path.size());
    const int nWide = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), nBytes, nullptr, 0);
    if (nWide <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(nWide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), nBytes, wide.data(), nWide);
    return wide;
}

CString PathFromWide(std::wstring_view wide) {
    if (wide.empty()) return CString();
    const int nWide = static_cast<int>(wide.size());
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), nWide, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0) return CString();
    std::string path(static_cast<std::size_t>(nBytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), nWide, path.data(), nBytes, nullptr, nullptr);
    return CString(std::move(path));
}

CString TextFromPath(const CString& strPath) { return TextFromWide(WideFromPath(strPath)); }
