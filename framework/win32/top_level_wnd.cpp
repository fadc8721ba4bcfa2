// CTopLevelWnd: the window class, creation, the window procedure and
// message dispatch.
#include "framework/win32/top_level_wnd.h"

#include "framework/win32/api/wide_text.h"
#include "framework/win32/app_services.h"
#include "framework/win32/current_message.h"
#include "framework/win32/fatal_error.h"

IMPLEMENT_DYNAMIC(CTopLevelWnd, CWnd)

namespace {

const wchar_t kClassName[] = L"KelvaroTopLevelWindow";

// Registers the class unless this module has it already: every window of
// the class shares it, so it is made by the first and kept by the system.
bool EnsureWindowClass(WNDPROC pfnWindowProc) {
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExW(hInstance, kClassName, &existing)) return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = pfnWindowProc;
    windowClass.hInstance = hInstance;
    // Without the arrow the window shows whatever cursor came over it.
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    return ::RegisterClassExW(&windowClass) != 0;
}

}  // namespace

CTopLevelWnd::~CTopLevelWnd() {
    DetachChildren();
    if (m_hWnd) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

bool CTopLevelWnd::CreateTopLevel(CWnd* pOwner, const CString& strTitle, DWORD dwStyle, int nWidth, int nHeight) {
    if (m_hWnd) return true;
    if (!EnsureWindowClass(WindowProc)) return false;
    const HWND hOwner = pOwner ? pOwner->m_hWnd : nullptr;
    const std::wstring title = WideFromText(strTitle);
    // The procedure takes m_hWnd at WM_NCCREATE, before this call returns.
    const HWND hWnd = ::CreateWindowExW(0, kClassName, title.c_str(), dwStyle & ~WS_VISIBLE, CW_USEDEFAULT,
                                        CW_USEDEFAULT, nWidth, nHeight, hOwner, nullptr, AfxGetInstanceHandle(), this);
    if (hWnd == nullptr) return false;
    if (!OnCreated()) {
        const DWORD dwError = ::GetLastError();
        DestroyWindow();
        ::SetLastError(dwError);
        return false;
    }
    return true;
}

LRESULT CALLBACK CTopLevelWnd::WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    try {
        if (nMessage == WM_NCCREATE) {
            auto* pWindow = static_cast<CTopLevelWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pWindow));
            pWindow->m_hWnd = hWnd;
        }
        // Null for the messages before WM_NCCREATE (WM_GETMINMAXINFO) and
        // after the object has let go of the window.
        auto* pWindow = reinterpret_cast<CTopLevelWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        return pWindow ? pWindow->HandleMessage(nMessage, wParam, lParam)
                       : ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    } catch (...) {
        AfxAbortOnCaughtException();
        return 0;
    }
}

LRESULT CTopLevelWnd::HandleMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_NCDESTROY) {
        const HWND hWnd = m_hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        DetachChildren();
        m_hWnd = nullptr;
        return ::DefWindowProcW(hWnd, nMessage, wParam, lParam);
    }
    CCurrentMessageScope scope(m_currentMsg, m_hWnd, nMessage, wParam, lParam);
    LRESULT lResult = 0;
    if (DispatchToMessageMap(nMessage, wParam, lParam, lResult)) return lResult;
    return Default();
}
