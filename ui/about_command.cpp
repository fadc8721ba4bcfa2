// The About box: its system-menu item, the menu command and the system
// commands of the main dialog.
#include "framework/win32/api/resource_string.h"
#include "framework/win32/win_app.h"
#include "ui/about_dlg.h"
#include "ui/query_dlg.h"

// A separator and the About item at the end of the system menu. Nothing is
// lost when this cannot be done: the menu bar offers the same box.
void CQueryDlg::AddAboutItemToSystemMenu() {
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu == nullptr) return;
    const CString strAboutMenu = LoadResourceString(AfxGetResourceHandle(), IDS_ABOUTBOX);
    if (strAboutMenu.IsEmpty()) return;
    // Without its separator the item would run into the system's own.
    if (!pSysMenu->AppendMenu(MF_SEPARATOR)) return;
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu.GetString());
}

void CQueryDlg::OnAbout() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

// The system reserves the low four bits of a system command for itself.
// Moving, minimising, restoring and closing are the system's work; closing
// comes back as IDCANCEL and so ends in OnExit.
void CQueryDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}
