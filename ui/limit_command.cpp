// The transfer-limit command of the main dialog.
#include "ui/query_dlg.h"
#include "ui/set_max_chg_time_dlg.h"

// Every OK counts as a change, also with the same value: the next Show then
// searches again even when the texts are the same.
void CQueryDlg::OnSetMaxChgTime() {
    CSetMaxChgTimeDlg dlg(this, m_nMaxChgTime);
    if (dlg.DoModal() != IDOK) return;
    m_nMaxChgTime = dlg.m_nMaxChgTime;
    m_bMaxChgTimeChanged = true;
}
