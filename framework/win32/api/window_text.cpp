// Reads and writes window texts through the W calls, sized by the window's
// own answer so long result texts come back whole.
#include "framework/win32/api/window_text.h"

#include <string>

#include "framework/win32/api/wide_text.h"

CString ReadWindowText(HWND hWnd) {
    const int nLength = ::GetWindowTextLengthW(hWnd);
    if (nLength <= 0) return CString();
    std::wstring buffer(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int nCopied = ::GetWindowTextW(hWnd, buffer.data(), nLength + 1);
    buffer.resize(static_cast<std::size_t>(nCopied > 0 ? nCopied : 0));
    return TextFromWide(buffer);
}

bool WriteWindowText(HWND hWnd, const CString& strText) {
    return ::SetWindowTextW(hWnd, WideFromText(strText).c_str()) != FALSE;
}
