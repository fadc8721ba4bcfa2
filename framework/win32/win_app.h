// CWinApp: the one application object. The program defines a single global
// object of a class derived from CWinApp; the entry point (in win_app.cpp)
// runs its InitInstance, and its Run when InitInstance answers TRUE.
//
// The Afx functions reach that object and what it holds from anywhere in
// the program.
#pragma once

#include <windows.h>

#include "framework/core/text.h"
#include "framework/win32/app_services.h"
#include "framework/win32/win_thread.h"

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    // Start-up. The base answers TRUE.
    BOOL InitInstance() override;
    // The process's exit code: the code of the quit message that ended the
    // modal loop, or EXIT_FAILURE after a fatal error.
    int ExitInstance() override;

    // An icon of the program's resources at the system's icon size; null
    // when there is none. Icons loaded this way are shared and never freed.
    HICON LoadIcon(UINT nIDResource) const;

    // Shows a failure that ends the program: a message box with the caption
    // "系统错误" and the error icon, owned by the main window.
    virtual void ReportFatalError(const CString& strText);

    const char* m_pszAppName;
    HINSTANCE m_hInstance;
    bool m_bFatalErrorReported = false;
};

// The application object; the windows reach what they need of it through
// app_services.h.
CWinApp* AfxGetApp();
// ActiveX controls in dialogs: no dialog of the program holds one, so the
// class library offers the call and needs to do nothing.
void AfxEnableControlContainer();

// The entry point's work, for the program's WinMain.
int AfxWinMain(HINSTANCE hInstance);
