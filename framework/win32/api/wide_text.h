// The one boundary between the program's texts and the system's: every text
// that reaches a window, a menu, a message box or the shell, and every text
// read back from one, is converted here.
//
// The program's texts are GB18030 bytes (GBK text is GB18030 text), whatever
// the system's code page; the system's are UTF-16. The conversion is the
// program's own (framework/encoding/gb18030_codec.h), never the system's ANSI
// code page, so Chinese shows alike on every Windows; nor the system's code
// page 54936, which not every system has (Wine has none). Paths are UTF-8 bytes below the
// window (the form the file functions take) and UTF-16 at the system.
//
// The class library calls the W functions by name; UNICODE is defined as well
// (framework/win32/CMakeLists.txt), so that a neutral name that slips in
// means the W function too and a narrow text given to it does not compile.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/text.h"

// A text of the program as UTF-16, and back. Bytes that are not valid
// GB18030 survive the round trip (see gb18030::ToUtf16).
std::wstring WideFromText(std::string_view text);
inline std::wstring WideFromText(const CString& strText) { return WideFromText(strText.View()); }
inline std::wstring WideFromText(const char* pszText) { return WideFromText(std::string_view(pszText ? pszText : "")); }
CString TextFromWide(std::wstring_view wide);

// A path in its UTF-8 form as UTF-16, and back. Invalid UTF-8 or a lone
// surrogate becomes U+FFFD: such a path names no file either way.
std::wstring WideFromPath(const CString& strPath);
CString PathFromWide(std::wstring_view wide);
// A path to show to the user: its UTF-8 form as a text of the program.
CString TextFromPath(const CString& strPath);
