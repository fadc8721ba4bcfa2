// The walking-limit dialog: the edit box filled with the current limit, and
// the value checked on OK.
#include "ui/walk_distance_dlg.h"

#include <string>

#include "framework/win32/fatal_error.h"
#include "search/plans/plan_strategy.h"

IMPLEMENT_DYNAMIC(CWalkDistanceDlg, CDialog)

namespace {

// The range is spelled out in the text, so a change to kMaxWalkMetres needs a change here too.
const char kBadValueText[] = "请输入 0 到 2000 之间的整数（米）。";
const char kBadValueCaption[] = "提示";

}  // namespace

CWalkDistanceDlg::CWalkDistanceDlg(CWnd* pParent, int nWalkMetres) : CDialog(IDD, pParent), m_nWalkMetres(nWalkMetres) {}

BEGIN_MESSAGE_MAP(CWalkDistanceDlg, CDialog)
    ON_COMMAND(IDOK, OnBnClickedOk)
    ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

int CWalkDistanceDlg::ParseWalkMetres(const CString& strText) {
    const std::string text = strText.Bytes();
    const std::size_t first = text.find_first_not_of(" \t");
    // Empty or blank text is refused, not read as 0.
    if (first == std::string::npos) return -1;
    const std::size_t last = text.find_last_not_of(" \t");
    long value = 0;
    for (std::size_t i = first; i <= last; ++i) {
        // A sign, a decimal point or a blank between digits ends here: "1 500" fails at its blank.
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so a long run of digits stops before value can overflow.
        // Leading zeros do no harm: "0150" goes 0, 1, 15, 150.
        if (value > kMaxWalkMetres) return -1;
    }
    return static_cast<int>(value);
}

BOOL CWalkDistanceDlg::OnInitDialog() {
    CWnd* pEdit = GetDlgItem(IDC_WALK_METRES);
    if (pEdit == nullptr) {
        // The template is the program's own: without its edit box the
        // program is broken.
        AfxReportFatalError("对话框中缺少控件 1011");
        return TRUE;
    }
    pEdit->SetWindowText(CString(std::to_string(m_nWalkMetres).c_str()));
    // This limits what the user types or pastes, not the text set above.
    pEdit->SendMessage(EM_LIMITTEXT, 8);
    return TRUE;
}

void CWalkDistanceDlg::OnBnClickedOk() {
    CWnd* pEdit = GetDlgItem(IDC_WALK_METRES);
    if (pEdit == nullptr) return;
    CString strText;
    pEdit->GetWindowText(strText);
    const int nMetres = ParseWalkMetres(strText);
    // 0 is a valid limit; only -1 means refused.
    if (nMetres < 0) {
        MessageBox(kBadValueText, kBadValueCaption, MB_OK | MB_ICONWARNING);
        ::SetFocus(pEdit->m_hWnd);
        // Selects the whole text, so typing replaces it.
        pEdit->SendMessage(EM_SETSEL, 0, -1);
        return;
    }
    // Stored only after the check, so a refused value or Cancel leaves the old limit.
    m_nWalkMetres = nMetres;
    CDialog::OnOK();
}
