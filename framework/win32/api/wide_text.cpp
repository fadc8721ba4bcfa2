// Texts through the program's own GB18030 conversion, paths through its
// UTF-8 one (framework/encoding).
#include "framework/win32/api/wide_text.h"

#include "framework/encoding/gb18030_codec.h"
#include "framework/encoding/utf.h"

// Windows takes wchar_t and the codecs take char16_t, so each conversion copies units one for one
// between the two string types, which is correct only while their sizes match. Text functions use
// GB18030 bytes and path functions UTF-8, so the pairs must not be mixed.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units on Windows");

std::wstring WideFromText(std::string_view text) {
    const std::u16string wide = gb18030::ToUtf16(text);
    return std::wstring(wide.begin(), wide.end());
}

CString TextFromWide(std::wstring_view wide) {
    return CString(gb18030::FromUtf16(std::u16string(wide.begin(), wide.end())));
}

std::wstring WideFromPath(const CString& strPath) {
    const std::u16string wide = utf8::ToUtf16(strPath.View());
    return std::wstring(wide.begin(), wide.end());
}

CString PathFromWide(std::wstring_view wide) {
    return CString(utf16::ToUtf8(std::u16string(wide.begin(), wide.end())));
}

CString TextFromPath(const CString& strPath) { return TextFromWide(WideFromPath(strPath)); }
