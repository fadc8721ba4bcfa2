// The About box: everything it shows is in its template; OK and Cancel are
// the base dialog's.
#include "ui/about_dlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

// The box shows no values.
void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
