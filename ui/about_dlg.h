// CAboutDlg: the About box, with the program's icon, name and a one-line
// notice. It closes with OK, Enter, Esc or its close box, all alike.
#pragma once

#include "framework/win32/dialog.h"
#include "res/resource.h"

class CAboutDlg : public CDialog {
public:
    // No parent: the class library makes the main window its owner.
    CAboutDlg();
    ~CAboutDlg() override = default;

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
