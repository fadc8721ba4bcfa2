// Show: the main dialog's query dispatch between the pickers and the result
// box.
#include "ui/query_dlg.h"

namespace {

// Marks the dialog as answering for the length of a search, also when the
// search ends by an exception.
class CAnsweringScope {
public:
    explicit CAnsweringScope(bool& bAnswering) : m_bAnswering(bAnswering) { m_bAnswering = true; }
    ~CAnsweringScope() { m_bAnswering = false; }
    CAnsweringScope(const CAnsweringScope&) = delete;
    CAnsweringScope& operator=(const CAnsweringScope&) = delete;

private:
    bool& m_bAnswering;
};

}  // namespace

void CQueryDlg::OnShow() {
    m_btnShow.EnableWindow(FALSE);
    m_btnClear.EnableWindow(FALSE);
    // The texts of the previous query, to tell whether this one differs.
    const CString strOldStart = m_strStart;
    const CString strOldEnd = m_strEnd;
    UpdateData(TRUE);
    {
        CAnsweringScope answering(m_bAnswering);
        AnswerQuery(strOldStart, strOldEnd);
    }
    UpdateData(FALSE);
    FollowShownPlans(true);
    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    // An Exit or an import's outcome that came while the search held the
    // table (from a message box the search showed) is taken now that the
    // table is free.
    if (m_bExitPending) {
        OnExit();
        return;
    }
    if (m_nImportPending != 0) {
        const unsigned nSerial = m_nImportPending;
        m_nImportPending = 0;
        TakeFeedImport(nSerial);
    }
}
