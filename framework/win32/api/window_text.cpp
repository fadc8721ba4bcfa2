// Reads and writes window texts through the A calls, sized by the window's
// own answer so long result texts come back whole.
#include "framework/win32/api/window_text.h"

#include <string>

CString ReadWindowText(HWND hWnd) {
    const int nLength = GetWindowTextLengthA(hWnd);
    if (nLength <= 0) return CString();
    // The length may be an overestimate for multibyte text; the copy answers
    // the true count.
    std::string buffer(static_cast<std::size_t>(nLength) + 1, '\0');
    const int nCopied = GetWindowTextA(hWnd, buffer.data(), nLength + 1);
    buffer.resize(static_cast<std::size_t>(nCopied > 0 ? nCopied : 0));
    return CString(std::move(buffer));
}

bool WriteWindowText(HWND hWnd, const CString& strText) {
    return SetWindowTextA(hWnd, strText.GetString()) != FALSE;
}
