// The scripted test dialog and the test program's application object.
#include "tests/window/library/scripted_dialog.h"

#include "framework/win32/data_exchange.h"
#include "framework/win32/standard_ids.h"
#include "tests/window/library/library_test_ids.h"

// Drives a dialog's script through its own message queue. OnInitDialog starts the deadline timer
// and posts the first step message, and each step that runs is followed by a post for the next
// while the window exists and steps remain. The command handlers count their calls for the tests
// to read after DoModal. A main dialog also registers itself with the shared application object
// for as long as its loop runs.
CLibraryTestApp theTestApp;

namespace {

constexpr UINT kRunNextStep = WM_APP + 1;
constexpr UINT_PTR kDeadlineTimer = 1;
constexpr UINT kDeadlineMs = 10000;

}  // namespace

BEGIN_MESSAGE_MAP(CScriptedDialog, CDialog)
    ON_MESSAGE(kRunNextStep, OnRunNextStep)
    ON_MESSAGE(WM_TIMER, OnTimer)
    ON_COMMAND(IDC_TEST_BUTTON, OnTestButton)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CScriptedDialog::CScriptedDialog(std::vector<Step> steps, CWnd* pParent)
    : CDialog(IDD_TEST_DIALOG, pParent), m_steps(std::move(steps)) {}

void CScriptedDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_CBString(pDX, IDC_TEST_COMBO, m_strCombo);
    DDX_Text(pDX, IDC_TEST_EDIT, m_strEdit);
    DDX_Control(pDX, IDC_TEST_COMBO, m_combo);
}

BOOL CScriptedDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetTimer(m_hWnd, kDeadlineTimer, kDeadlineMs, nullptr);
    PostMessage(kRunNextStep);
    return TRUE;
}

void CScriptedDialog::OnOK() {
    ++m_nOnOKCalls;
    CDialog::OnOK();
}

void CScriptedDialog::PostKey(int nID, UINT nVirtualKey) const {
    HWND hTarget = Item(nID);
    // The scan code belongs in bits 16 to 23 and the repeat count of 1 in the low bits. The key-up
    // adds bits 30 and 31, for a key that was down and is being released.
    const LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyA(nVirtualKey, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(hTarget, WM_KEYDOWN, nVirtualKey, lScan | 1);
    ::PostMessageW(hTarget, WM_KEYUP, nVirtualKey, lScan | 1 | (1 << 30) | (1u << 31));
}

LRESULT CScriptedDialog::OnRunNextStep(WPARAM, LPARAM) {
    if (m_nNextStep >= m_steps.size()) return 0;
    // The index advances before the step's body runs, so a step that throws is not run again.
    m_steps[m_nNextStep++](*this);
    if (m_hWnd && m_nNextStep < m_steps.size()) PostMessage(kRunNextStep);
    return 0;
}

LRESULT CScriptedDialog::OnTimer(WPARAM wParam, LPARAM) {
    if (wParam == kDeadlineTimer) {
        m_bTimedOut = true;
        // No script ends with -2, so a timeout cannot pass for an expected result.
        EndDialog(-2);
    }
    return 0;
}

void CScriptedDialog::OnTestButton() { ++m_nButtonClicks; }

void CScriptedDialog::OnHelp() { ++m_nHelpCommands; }

void CScriptedDialog::OnSysCommand(UINT nID, LPARAM lParam) {
    ++m_nSysCommands;
    CDialog::OnSysCommand(nID, lParam);
}

INT_PTR CMainScriptedDialog::DoModal() {
    theTestApp.m_pMainWnd = this;
    const INT_PTR nResult = CScriptedDialog::DoModal();
    // Cleared because the dialog object may be destroyed soon after the return.
    theTestApp.m_pMainWnd = nullptr;
    return nResult;
}
