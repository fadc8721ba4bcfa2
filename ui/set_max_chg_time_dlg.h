// CSetMaxChgTimeDlg: the transfer-limit dialog. It shows the limits 0 to 3
// in a list with the current one selected; after OK, m_nMaxChgTime holds the
// selected limit. The value goes in through the constructor and comes out
// through the member: no value moves through data exchange.
#pragma once

#include "framework/win32/dialog.h"
#include "res/resource.h"

class CSetMaxChgTimeDlg : public CDialog {
    DECLARE_DYNAMIC(CSetMaxChgTimeDlg)

public:
    CSetMaxChgTimeDlg(CWnd* pParent, int nMaxChgTime);
    ~CSetMaxChgTimeDlg() override = default;

    enum { IDD = IDD_SET_MAX_CHG_TIME };

    int m_nMaxChgTime;
    CWnd* m_pList = nullptr;    // the list box, control 1010; the dialog's own object

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Fills the list itself and does not call the base: nothing is
    // exchanged when the dialog opens.
    BOOL OnInitDialog() override;
    void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()
};
