// The About box: its system-menu item, the menu command and the system
// commands of the main dialog.
#include "ui/query_dlg.h"

// The system menu offers only the system's own items so far.
void CQueryDlg::AddAboutItemToSystemMenu() {}

void CQueryDlg::OnAbout() {}

// Moving, minimising, restoring and closing are the system's work; closing
// comes back as IDCANCEL and so ends in OnExit.
void CQueryDlg::OnSysCommand(UINT nID, LPARAM lParam) { CDialog::OnSysCommand(nID, lParam); }
