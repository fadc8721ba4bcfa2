// The transfer-limit command of the main dialog.
#include "ui/query_dlg.h"

// The limit stays at its default of 2 for now.
void CQueryDlg::OnSetMaxChgTime() {}
