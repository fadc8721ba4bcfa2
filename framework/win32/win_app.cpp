// The application object and the program's entry point. WinMain lives in
// this file on purpose: the program's global application object needs
// CWinApp's constructor from here, which brings WinMain into the link from
// the static library.
#include "framework/win32/win_app.h"

#include <cstdlib>

#include "framework/win32/api/wide_text.h"
#include "framework/win32/fatal_error.h"
#include "framework/win32/modal_loop.h"
#include "framework/win32/wnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// The one application object; set by its constructor, which runs before
// WinMain, and cleared by its destructor.
CWinApp* g_pApp = nullptr;

}  // namespace

CWinApp::CWinApp(const char* lpszAppName)
    : m_pszAppName(lpszAppName), m_hInstance(::GetModuleHandleW(nullptr)) {
    g_pApp = this;
    m_bAutoDelete = FALSE;
    m_nThreadID = ::GetCurrentThreadId();
}

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() {
    if (m_bFatalErrorReported) return EXIT_FAILURE;
    int nExitCode = 0;
    return AfxQuitMessageSeen(&nExitCode) ? nExitCode : 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

void CWinApp::ReportFatalError(const CString& strText) {
    HWND hOwner = (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) ? m_pMainWnd->m_hWnd : nullptr;
    ::MessageBoxW(hOwner, WideFromText(strText).c_str(), L"系统错误", MB_OK | MB_ICONERROR | (hOwner ? 0 : MB_TASKMODAL));
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() { return g_pApp ? g_pApp->m_hInstance : ::GetModuleHandleW(nullptr); }

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

void AfxForgetMainWnd(const CWnd* pWnd) {
    if (g_pApp && g_pApp->m_pMainWnd == pWnd) g_pApp->m_pMainWnd = nullptr;
}

bool AfxMarkRunFailed() {
    if (g_pApp == nullptr) return true;
    const bool bFirst = !g_pApp->m_bFatalErrorReported;
    g_pApp->m_bFatalErrorReported = true;
    return bFirst;
}

bool AfxShowFatalError(const CString& strText) {
    if (g_pApp == nullptr) return false;
    g_pApp->ReportFatalError(strText);
    return true;
}

void AfxEnableControlContainer() {}

int AfxWinMain(HINSTANCE hInstance) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return EXIT_FAILURE;
    pApp->m_hInstance = hInstance;
    try {
        return pApp->InitInstance() ? pApp->Run() : pApp->ExitInstance();
    } catch (...) {
        AfxAbortOnCaughtException();
        return EXIT_FAILURE;
    }
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) { return AfxWinMain(hInstance); }
