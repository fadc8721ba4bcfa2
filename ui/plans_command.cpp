// The ranked-plans commands of the main dialog, all in the 设置 menu: the
// check item that switches station-to-station answers between the ordinary
// lines and the ranked plans (search/route_search.h), the radio items of
// the plans' order, enabled with the ranked mode, and the walking limit.
#include "ui/query_dlg.h"
#include "ui/walk_distance_dlg.h"

namespace {

UINT OrderCommand(PlanOrder order) {
    switch (order) {
        case PlanOrder::time: return ID_PLAN_BY_TIME;
        case PlanOrder::walk: return ID_PLAN_BY_WALK;
        default: return ID_PLAN_BY_CHANGES;
    }
}

}  // namespace

// Every switch counts as a change, as the limit dialog's OK does: the next
// Show searches again even when the texts are the same. The marks follow
// the settings; a window without the items (no menu) still switches.
void CQueryDlg::OnRankedPlans() {
    m_bRankedPlans = !m_bRankedPlans;
    m_bRankedPlansChanged = true;
    ShowPlanSettingsInMenu();
}

void CQueryDlg::OnPlanByChanges() { ChoosePlanOrder(PlanOrder::changes); }
void CQueryDlg::OnPlanByTime() { ChoosePlanOrder(PlanOrder::time); }
void CQueryDlg::OnPlanByWalk() { ChoosePlanOrder(PlanOrder::walk); }

void CQueryDlg::ChoosePlanOrder(PlanOrder order) {
    m_planOrder = order;
    m_bRankedPlansChanged = true;
    ShowPlanSettingsInMenu();
}

// Every OK counts as a change, also with the same value.
void CQueryDlg::OnWalkDistance() {
    CWalkDistanceDlg dlg(this, m_nWalkMetres);
    if (dlg.DoModal() != IDOK) return;
    m_nWalkMetres = dlg.m_nWalkMetres;
    m_bRankedPlansChanged = true;
}

void CQueryDlg::ShowPlanSettingsInMenu() {
    CMenu* pMenu = GetMenu();
    if (pMenu == nullptr) return;
    pMenu->CheckMenuItem(ID_RANKED_PLANS, MF_BYCOMMAND | (m_bRankedPlans ? MF_CHECKED : MF_UNCHECKED));
    const UINT nEnable = MF_BYCOMMAND | (m_bRankedPlans ? MF_ENABLED : MF_GRAYED);
    for (UINT nID = ID_PLAN_BY_CHANGES; nID <= ID_PLAN_BY_WALK; ++nID) pMenu->EnableMenuItem(nID, nEnable);
    pMenu->CheckMenuRadioItem(ID_PLAN_BY_CHANGES, ID_PLAN_BY_WALK, OrderCommand(m_planOrder));
}
