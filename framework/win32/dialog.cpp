// CDialog: creation, the dialog procedure, message dispatch and the default
// OK and Cancel.
#include "framework/win32/dialog.h"

#include "framework/win32/api/system_error.h"
#include "framework/win32/app_services.h"
#include "framework/win32/current_message.h"
#include "framework/win32/fatal_error.h"
#include "framework/win32/modal_loop.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Messages whose result the dialog procedure answers itself instead of
// storing it in DWLP_MSGRESULT.
bool AnswersResultDirectly(UINT nMessage) {
    switch (nMessage) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
        case WM_INITDIALOG:
            return true;
        default:
            return false;
    }
}

}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    AfxForgetMainWnd(this);
    // The control members of a derived class are gone already; forget them
    // before the window (if it still exists) reports its destruction.
    DetachChildren();
    if (m_hWnd) {
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

HWND CDialog::FindModalOwner() const {
    const CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pOwner == nullptr || pOwner == this || pOwner->m_hWnd == nullptr) return nullptr;
    HWND hTopLevel = ::GetAncestor(pOwner->m_hWnd, GA_ROOT);
    // A dialog opened while another modal window is up belongs over that one.
    HWND hActivePopup = ::GetLastActivePopup(hTopLevel);
    return hActivePopup ? hActivePopup : hTopLevel;
}

INT_PTR CDialog::DoModal() {
    HWND hOwner = FindModalOwner();
    m_bEndModal = false;
    m_nModalResult = -1;
    // The W call makes a Unicode dialog: its controls and messages hold
    // UTF-16, whatever the system's code page.
    HWND hDialog = ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDTemplate), hOwner, DialogProc,
                                        reinterpret_cast<LPARAM>(this));
    if (hDialog == nullptr) {
        const DWORD dwError = ::GetLastError();
        AfxReportFatalError(
            DescribeSystemError(CString("无法打开对话框 ") + CString::FromInt(m_nIDTemplate), dwError));
        return -1;
    }
    // Like the system's own modal dialogs: the owner takes no input while
    // the dialog runs, and gets it back before the dialog goes, so that the
    // owner and not some other program becomes active again.
    const bool bOwnerWasEnabled = hOwner && !::EnableWindow(hOwner, FALSE);
    if (!::IsWindowVisible(hDialog)) ::ShowWindow(hDialog, SW_SHOWNORMAL);

    if (!RunModalLoop(hDialog, m_bEndModal)) m_nModalResult = IDABORT;

    if (bOwnerWasEnabled) ::EnableWindow(hOwner, TRUE);
    if (m_hWnd) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        ::DestroyWindow(m_hWnd);
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEndModal = true;
    // Wakes the modal loop when this runs inside a message sent from
    // another thread, which the loop does not see as one of its own.
    if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::Default() {
    m_bPassNextToDefault = true;
    const LRESULT lResult =
        ::DefDlgProcW(m_currentMsg.hwnd, m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
    m_bPassNextToDefault = false;
    return lResult;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    try {
        if (nMessage == WM_INITDIALOG) {
            auto* pDialog = reinterpret_cast<CDialog*>(lParam);
            ::SetWindowLongPtrW(hWnd, DWLP_USER, lParam);
            return pDialog->HandleInitDialog(hWnd, wParam, lParam);
        }
        // Null for the few messages (WM_SETFONT) that come before
        // WM_INITDIALOG, and after the object has let go of the window.
        auto* pDialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
        return pDialog ? pDialog->HandleMessage(nMessage, wParam, lParam) : FALSE;
    } catch (...) {
        AfxAbortOnCaughtException();
        return FALSE;
    }
}

INT_PTR CDialog::HandleInitDialog(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    m_hWnd = hWnd;
    CCurrentMessageScope scope(m_currentMsg, hWnd, WM_INITDIALOG, wParam, lParam);
    // Before the dialog shows, so it never appears at the template's 0, 0.
    CenterWindow();
    return OnInitDialog();
}

INT_PTR CDialog::HandleMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (m_bPassNextToDefault) {
        m_bPassNextToDefault = false;
        return FALSE;
    }
    if (nMessage == WM_HELP) {
        RouteHelpRequest();
        return TRUE;
    }
    if (nMessage == WM_NCDESTROY) {
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        DetachChildren();
        m_hWnd = nullptr;
        return FALSE;
    }
    CCurrentMessageScope scope(m_currentMsg, m_hWnd, nMessage, wParam, lParam);
    LRESULT lResult = 0;
    if (!DispatchToMessageMap(nMessage, wParam, lParam, lResult)) return FALSE;
    if (AnswersResultDirectly(nMessage)) return static_cast<INT_PTR>(lResult);
    if (m_hWnd) ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
}
