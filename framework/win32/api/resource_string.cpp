// Reads the string table in place, in its stored form (UTF-16), and
// converts it, so a string of any length comes back whole.
#include "framework/win32/api/resource_string.h"

#include <string>

CString LoadResourceString(HINSTANCE hInstance, UINT nID) {
    const wchar_t* pszStored = nullptr;
    // With a zero buffer size the call answers a pointer into the resource.
    const int nWide = ::LoadStringW(hInstance, nID, reinterpret_cast<LPWSTR>(&pszStored), 0);
    if (nWide <= 0 || pszStored == nullptr) return CString();
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pszStored, nWide, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0) return CString();
    std::string text(static_cast<std::size_t>(nBytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, pszStored, nWide, text.data(), nBytes, nullptr, nullptr);
    return CString(std::move(text));
}
