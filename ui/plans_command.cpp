// The ranked-plans command of the main dialog: a check item of the 设置 menu
// that switches station-to-station answers between the ordinary lines and
// the ranked plans (search/route_search.h).
#include "ui/query_dlg.h"

// Every switch counts as a change, as the limit dialog's OK does: the next
// Show searches again even when the texts are the same. The check mark
// follows the mode; a window without the item (no menu) still switches.
void CQueryDlg::OnRankedPlans() {
    m_bRankedPlans = !m_bRankedPlans;
    m_bRankedPlansChanged = true;
    CMenu* pMenu = GetMenu();
    const UINT nCheck = m_bRankedPlans ? MF_CHECKED : MF_UNCHECKED;
    if (pMenu != nullptr) pMenu->CheckMenuItem(ID_RANKED_PLANS, MF_BYCOMMAND | nCheck);
}
