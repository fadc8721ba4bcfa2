// Test harness for the class library: an application object that records
// fatal-error reports instead of showing them, and a dialog that runs a
// script of steps inside its own modal loop, one step per posted message, so
// that messages a step posts are handled before the next step runs. Every
// dialog ends after at most ten seconds, so no test can hang.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"
#include "framework/win32/win_app.h"

class CLibraryTestApp : public CWinApp {
public:
    void ReportFatalError(const CString& strText) override { m_reports.push_back(strText.Bytes()); }

    // Forgets the reports and the failed state between tests.
    void ResetFailures() {
        m_reports.clear();
        m_bFatalErrorReported = false;
        m_pMainWnd = nullptr;
    }

    std::vector<std::string> m_reports;
};

extern CLibraryTestApp theTestApp;

class CScriptedDialog : public CDialog {
public:
    using Step = std::function<void(CScriptedDialog&)>;

    explicit CScriptedDialog(std::vector<Step> steps, CWnd* pParent = nullptr);

    // Bound to the test dialog's controls by DoDataExchange.
    CString m_strCombo;
    CString m_strEdit;
    CComboBox m_combo;

    int m_nButtonClicks = 0;
    int m_nHelpCommands = 0;
    int m_nSysCommands = 0;
    int m_nOnOKCalls = 0;
    bool m_bTimedOut = false;

    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    // Posts a key press (down and up) to a control of the dialog.
    void PostKey(int nID, UINT nVirtualKey) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    LRESULT OnRunNextStep(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    void OnTestButton();
    void OnHelp();
    void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<Step> m_steps;
    std::size_t m_nNextStep = 0;
};

// The dialog's window is wanted as the application's main window.
class CMainScriptedDialog : public CScriptedDialog {
public:
    using CScriptedDialog::CScriptedDialog;
    INT_PTR DoModal() override;
};
