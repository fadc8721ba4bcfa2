// Subclassing through the common controls' SetWindowSubclass, which chains
// correctly with any other subclass of the same window.
#include "framework/win32/window_subclass.h"

#include <commctrl.h>

#include "framework/win32/fatal_error.h"

bool CWindowSubclass::Attach(HWND hWnd, Handler handler) {
    Detach();
    if (hWnd == nullptr) return false;
    m_handler = std::move(handler);
    if (!::SetWindowSubclass(hWnd, &CWindowSubclass::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this))) {
        return false;
    }
    m_hWnd = hWnd;
    return true;
}

void CWindowSubclass::Detach() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        ::RemoveWindowSubclass(m_hWnd, &CWindowSubclass::SubclassProc, 1);
    }
    m_hWnd = nullptr;
}

// No exception may unwind through the system's code: like the dialog
// procedure, the program ends in order instead.
LRESULT CALLBACK CWindowSubclass::SubclassProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR dwRefData) {
    auto* pThis = reinterpret_cast<CWindowSubclass*>(dwRefData);
    if (nMessage == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hWnd, &CWindowSubclass::SubclassProc, 1);
        pThis->m_hWnd = nullptr;
        return ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
    }
    try {
        LRESULT lResult = 0;
        if (pThis->m_handler && pThis->m_handler(nMessage, wParam, lParam, lResult)) return lResult;
    } catch (...) {
        AfxAbortOnCaughtException();
        return 0;
    }
    return ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
}
