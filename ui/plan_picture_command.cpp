// The plan picture command of the main dialog: the 设置 menu's 方案图 item,
// enabled while ranked plans are shown, opens the picture window on the plan
// whose line holds the answer box's caret; the window follows every Show.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "picture/figure_from_plan.h"
#include "ui/query_dlg.h"

namespace {

std::vector<CPlanFigureInput> FiguresOfPlans(const CPlanAnswer& answer) {
    std::vector<CPlanFigureInput> figures;
    for (const CPlanEntry& entry : answer.entries) figures.push_back(FigureFromPlan(entry));
    return figures;
}

}  // namespace

void CQueryDlg::FollowShownPlans(bool bShown) {
    const CPlanAnswer& answer = GetPlanAnswer();
    m_bPlansShown = bShown && m_bRankedPlans && answer.bRanked && !answer.entries.empty();
    // A window without its menu has no item to change.
    const HMENU hMenu = ::GetMenu(m_hWnd);
    if (hMenu != nullptr) {
        ::EnableMenuItem(hMenu, ID_PLAN_PICTURE, MF_BYCOMMAND | (m_bPlansShown ? MF_ENABLED : MF_GRAYED));
    }
    m_planPicture.ReplacePlans(m_bPlansShown ? FiguresOfPlans(answer) : std::vector<CPlanFigureInput>());
}

// The answer's lines are its entries in order. The caret is the selection's
// start; on a later line
// (how many were left out) or in an empty box means the first plan.
int CQueryDlg::PlanAtResultCaret() {
    CWnd* pResult = GetDlgItem(IDC_RESULT);
    if (pResult == nullptr) return 0;
    DWORD dwStart = 0, dwEnd = 0;
    pResult->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    // The box holds the text as UTF-16, and the caret counts its units.
    const std::wstring text = WideFromText(m_strResult);
    const std::size_t nCaret = std::min<std::size_t>(dwStart, text.size());
    const auto nLine = static_cast<int>(std::count(text.begin(), text.begin() + nCaret, L'\n'));
    return nLine < static_cast<int>(GetPlanAnswer().entries.size()) ? nLine : 0;
}

void CQueryDlg::OnPlanPicture() {
    if (!m_bPlansShown) return;
    if (!m_planPicture.ShowPlans(this, FiguresOfPlans(GetPlanAnswer()), PlanAtResultCaret())) {
        const CString strMessage = DescribeSystemError("无法打开方案图", ::GetLastError());
        MessageBox(strMessage.GetString(), "方案图", MB_OK | MB_ICONWARNING);
    }
}
