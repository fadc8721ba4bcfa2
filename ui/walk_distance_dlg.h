// CWalkDistanceDlg: the ranked plans' walking limit, in whole metres from 0
// to kMaxWalkMetres. The value goes in through the constructor and, after
// OK, comes out through m_nWalkMetres; OK with a value out of range or not
// a number says so and keeps the dialog open.
#pragma once

#include "framework/win32/dialog.h"
#include "res/resource.h"

class CWalkDistanceDlg : public CDialog {
    DECLARE_DYNAMIC(CWalkDistanceDlg)

public:
    CWalkDistanceDlg(CWnd* pParent, int nWalkMetres);
    ~CWalkDistanceDlg() override = default;

    enum { IDD = IDD_WALK_DISTANCE };

    int m_nWalkMetres;

    // The metres a text names: -1 unless it is a whole number from 0 to
    // kMaxWalkMetres (blanks around it allowed).
    static int ParseWalkMetres(const CString& strText);

protected:
    BOOL OnInitDialog() override;
    void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()
};
