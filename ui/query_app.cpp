// Start-up: the common controls, then the main dialog as a local object,
// told of a data file named on the command line.
#include "ui/query_app.h"

#include <commctrl.h>

#include "ui/query_dlg.h"
#include "ui/startup_file.h"

CQueryApp theApp;

BOOL CQueryApp::InitInstance() {
    InitCommonControls();
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    CQueryDlg dlg;
    dlg.OpenAtStart(StartupFileFromCommandLine());
    m_pMainWnd = &dlg;
    // The dialog ends only through the quit message (or a failure that the
    // class library has reported already), so its result says nothing.
    dlg.DoModal();
    return FALSE;
}
