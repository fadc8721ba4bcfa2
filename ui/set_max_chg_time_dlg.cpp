// The transfer-limit dialog: filling the list, taking the selection on OK.
#include "ui/set_max_chg_time_dlg.h"

#include <string>

#include "framework/win32/data_exchange.h"
#include "framework/win32/fatal_error.h"
#include "route/route_loader.h"

IMPLEMENT_DYNAMIC(CSetMaxChgTimeDlg, CDialog)

namespace {

constexpr int kLargestLimit = 3;

}  // namespace

CSetMaxChgTimeDlg::CSetMaxChgTimeDlg(CWnd* pParent, int nMaxChgTime)
    : CDialog(IDD, pParent), m_nMaxChgTime(nMaxChgTime) {}

// Runs only inside the base OnOK, when m_pList already stands for the list.
void CSetMaxChgTimeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (m_pList != nullptr) DDX_Control(pDX, IDC_MAX_CHG_TIME_LIST, *m_pList);
}

BEGIN_MESSAGE_MAP(CSetMaxChgTimeDlg, CDialog)
    ON_COMMAND(IDOK, OnBnClickedOk)
    ON_COMMAND(IDCANCEL, CDialog::OnCancel)
END_MESSAGE_MAP()

// The list sorts its entries; "0" to "3" keep their order, so an entry's
// index is the limit it shows.
BOOL CSetMaxChgTimeDlg::OnInitDialog() {
    m_pList = GetDlgItem(IDC_MAX_CHG_TIME_LIST);
    if (m_pList == nullptr) {
        // The template is the program's own: without its list the program
        // is broken.
        AfxReportFatalError("对话框中缺少控件 1010");
        return TRUE;
    }
    for (int nLimit = 0; nLimit <= kLargestLimit; ++nLimit) {
        const std::wstring entry = std::to_wstring(nLimit);
        const LRESULT nAdded = m_pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        if (nAdded == LB_ERR || nAdded == LB_ERRSPACE) {
            // A list that cannot hold four short texts: the limit stays.
            MessageBox(kOutOfMemoryText, kSystemErrorCaption, MB_OK | MB_ICONERROR);
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    m_pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(m_nMaxChgTime));
    return TRUE;
}

// The list always has a selection: it opens with one, and a single-selection
// list only lets the user move it.
void CSetMaxChgTimeDlg::OnBnClickedOk() {
    if (m_pList != nullptr) {
        const LRESULT nSelected = m_pList->SendMessage(LB_GETCURSEL);
        if (nSelected != LB_ERR) m_nMaxChgTime = static_cast<int>(nSelected);
    }
    CDialog::OnOK();
}
