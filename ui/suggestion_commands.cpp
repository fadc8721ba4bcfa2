// The main dialog's hooks for the pinyin suggestion list: each picker's
// edit changes go to it.
#include "ui/query_dlg.h"

void CQueryDlg::OnStartEditChange() { m_suggestions.OnEditChange(m_cbStart); }

void CQueryDlg::OnEndEditChange() { m_suggestions.OnEditChange(m_cbEnd); }
