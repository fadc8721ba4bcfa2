// The open command of the main dialog: choosing a data file and starting
// its loader thread.
#include "ui/query_dlg.h"

// Opening a data file is not offered yet: the command does nothing.
void CQueryDlg::OnFileOpen() {}
