// Reads the string table in place, in its stored form (UTF-16), and
// converts it at the boundary, so a string of any length comes back whole.
#include "framework/win32/api/resource_string.h"

#include <string_view>

#include "framework/win32/api/wide_text.h"

CString LoadResourceString(HINSTANCE hInstance, UINT nID) {
    const wchar_t* pszStored = nullptr;
    // With a zero buffer size the call answers a pointer into the resource.
    const int nWide = ::LoadStringW(hInstance, nID, reinterpret_cast<LPWSTR>(&pszStored), 0);
    if (nWide <= 0 || pszStored == nullptr) return CString();
    return TextFromWide(std::wstring_view(pszStored, static_cast<std::size_t>(nWide)));
}
