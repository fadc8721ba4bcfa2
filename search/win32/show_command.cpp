// Show: the main dialog's query dispatch between the pickers and the result
// box.
#include "ui/query_dlg.h"

// Queries are not answered in the window yet: the command does nothing.
void CQueryDlg::OnShow() {}
