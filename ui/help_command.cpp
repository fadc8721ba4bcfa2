// The help command of the main dialog (menu item and F1).
#include "ui/query_dlg.h"

// No help document is opened yet.
void CQueryDlg::OnHelp() {}
