// Kelvaro.exe as the window tests see it: a process started, looked at and
// driven through window messages, as a user's keys and clicks would, and
// ended. Every wait has a deadline, so a program that hangs fails a test
// instead of stopping the run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Where the program and the test output are, from the command line.
struct CProgramTestConfig {
    std::string strKelvaroPath;
    std::string strOutputDir;
};
const CProgramTestConfig& TestConfig();
void SetTestConfig(CProgramTestConfig config);

// A path as the Windows calls take it: a Unix path that CMake passes under
// Wine stands for the same path on drive Z:.
std::string WindowsPathOf(const std::string& path);

class CKelvaroProcess {
public:
    CKelvaroProcess() = default;
    // Ends a program that is still running, so one failed test does not
    // leave windows behind for the next.
    ~CKelvaroProcess();
    CKelvaroProcess(const CKelvaroProcess&) = delete;
    CKelvaroProcess& operator=(const CKelvaroProcess&) = delete;

    // Starts the program and waits for its main window, found by its
    // caption among the process's top-level windows: "Kelvaro", or "Kelvaro
    // " and a file's title once a file is open. False, with the reason, when
    // either fails.
    bool Start(std::string& strError);
    // The same from another copy of the program (a Unix or Windows path;
    // empty: the one under test), in the given current directory (empty:
    // the test's own) and with the arguments, as GBK bytes, after the
    // program's path on its command line.
    bool Start(std::string& strError, const std::string& strProgramPath, const std::string& strCurrentDir,
               const std::string& strArguments = "");
    // The same with the arguments in UTF-16, so they may hold characters
    // that GBK lacks; the program is started through the W call either
    // way, so the test's own code page changes nothing.
    bool StartWide(std::string& strError, const std::string& strCurrentDir, const std::wstring& arguments);

    HWND MainWindow() const { return m_hMainWnd; }
    DWORD ProcessId() const { return m_process.dwProcessId; }
    HWND Control(int nID) const { return ::GetDlgItem(m_hMainWnd, nID); }
    // The edit field of a picker (a drop-down combo box).
    HWND PickerEdit(int nID) const;

    // Waits for the process to end; false when it is still running at the
    // deadline.
    bool WaitForExit(DWORD dwTimeoutMs, DWORD& dwExitCode);

private:
    bool Launch(std::string& strError, const std::string& strProgramPath, const std::string& strCurrentDir,
                const std::wstring& arguments);

    PROCESS_INFORMATION m_process{};
    HWND m_hMainWnd = nullptr;
};

// Asks until the condition holds or the time is up; answers the last answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs = 5000);

// A window's text, asked with a deadline (WM_GETTEXT), in UTF-16 so the
// comparison does not depend on the test's code page.
std::wstring TextOf(HWND hWnd);
// Replaces a window's text (WM_SETTEXT), with a deadline.
bool SetTextOf(HWND hWnd, const std::wstring& strText);
// Types the text into an edit field: one WM_CHAR per character, as the
// keyboard would deliver them.
void TypeText(HWND hEdit, const std::wstring& strText);
// Posts a key press (down and up); with bAlt, as with Alt held.
void PostKeyPress(HWND hWnd, UINT nVirtualKey, bool bAlt = false);
// Sends a message with a deadline; false when it was not answered in time.
bool SendWithDeadline(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* plResult = nullptr);
