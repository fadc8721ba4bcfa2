// Starting, finding and ending Kelvaro.exe, and the message helpers.
#include "tests/window/program/kelvaro_process.h"

#include <vector>

namespace {

// Launches the program, finds its main window by process id and caption, and ends the process when
// the object is destroyed. The public start methods all lead to Launch, which takes its default
// path from the shared configuration, so that must be set beforehand. Other processes' windows are
// reached by posted messages, which return at once, or by sent ones with a deadline, so a hung
// program cannot block the tests. WaitUntil bridges the gap between posting something and seeing
// its effect.
constexpr DWORD kStartDeadlineMs = 30000;   // Wine's first start in a prefix is slow
constexpr DWORD kMessageDeadlineMs = 5000;

CProgramTestConfig g_config;

// Carries the process id into the window enumeration and the handle found back out.
struct CWindowSearch {
    DWORD dwProcessId;
    HWND hFound;
};

// The tests write their paths and arguments as GBK bytes.
std::wstring GbkToWide(const std::string& gbk) {
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    if (gbk.empty()) return std::wstring();
    // The first call only measures. The length is passed explicitly, so no terminator is counted:
    // four GBK bytes for two Chinese characters give 2.
    const int nLength = ::MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(nLength > 0 ? nLength : 0), L'\0');
    ::MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(), nLength);
    return wide;
}

// TRUE continues the enumeration and FALSE stops it at the first match.
BOOL CALLBACK FindMainWindow(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<CWindowSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hWnd)) return TRUE;
    wchar_t caption[64] = {};
    ::GetWindowTextW(hWnd, caption, 64);
    const std::wstring text(caption);
    // Accepts the bare name or the name followed by a space and more. The About box's caption has
    // the name further along, so it does not match.
    if (text != L"Kelvaro" && text.rfind(L"Kelvaro ", 0) != 0) return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

}  // namespace

const CProgramTestConfig& TestConfig() { return g_config; }

void SetTestConfig(CProgramTestConfig config) { g_config = std::move(config); }

// Wine shows the Unix root as drive Z:, so "/tmp/a.exe" becomes "Z:\tmp\a.exe". A path without a
// leading slash only has its slashes turned.
std::string WindowsPathOf(const std::string& path) {
    std::string converted = (!path.empty() && path[0] == '/') ? "Z:" + path : path;
    for (char& ch : converted) {
        if (ch == '/') ch = '\\';
    }
    return converted;
}

CKelvaroProcess::~CKelvaroProcess() {
    if (m_process.hProcess) {
        // A wait of zero merely asks whether the process still runs. Termination is asynchronous,
        // so a second wait lets it finish before the objects destroyed next, such as a folder
        // holding its program file, are cleaned up.
        if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process.hProcess, 255);
            ::WaitForSingleObject(m_process.hProcess, kMessageDeadlineMs);
        }
        ::CloseHandle(m_process.hProcess);
    }
    if (m_process.hThread) ::CloseHandle(m_process.hThread);
}

bool CKelvaroProcess::Start(std::string& strError) { return Start(strError, "", ""); }

bool CKelvaroProcess::Start(std::string& strError, const std::string& strProgramPath, const std::string& strCurrentDir,
                            const std::string& strArguments) {
    return Launch(strError, strProgramPath, strCurrentDir, GbkToWide(strArguments));
}

bool CKelvaroProcess::StartWide(std::string& strError, const std::string& strCurrentDir,
                                const std::wstring& arguments) {
    return Launch(strError, "", strCurrentDir, arguments);
}

bool CKelvaroProcess::Launch(std::string& strError, const std::string& strProgramPath,
                             const std::string& strCurrentDir, const std::wstring& arguments) {
    const std::string path = WindowsPathOf(strProgramPath.empty() ? TestConfig().strKelvaroPath : strProgramPath);
    const std::wstring widePath = GbkToWide(path);
    const std::wstring currentDir = GbkToWide(WindowsPathOf(strCurrentDir));
    // The path is quoted so that one with spaces stays a single argument. The string is not const
    // because CreateProcessW may write into the command line.
    std::wstring commandLine = L"\"" + widePath + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!::CreateProcessW(widePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          currentDir.empty() ? nullptr : currentDir.c_str(), &startup, &m_process)) {
        strError = "cannot start " + path + ": error " + std::to_string(::GetLastError());
        return false;
    }
    ::WaitForInputIdle(m_process.hProcess, kStartDeadlineMs);
    CWindowSearch search{m_process.dwProcessId, nullptr};
    // An idle process need not have shown its window yet, so the enumeration is repeated until it
    // turns up or the deadline passes.
    WaitUntil(
        [&] {
            ::EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
            return search.hFound != nullptr;
        },
        kStartDeadlineMs);
    m_hMainWnd = search.hFound;
    // The process may still be running after this failure; its handles stay in m_process for the
    // destructor.
    if (m_hMainWnd == nullptr) {
        strError = "no visible window captioned \"Kelvaro\" appeared";
        return false;
    }
    return true;
}

HWND CKelvaroProcess::PickerEdit(int nID) const { return ::FindWindowExW(Control(nID), nullptr, L"Edit", nullptr); }

bool CKelvaroProcess::WaitForExit(DWORD dwTimeoutMs, DWORD& dwExitCode) {
    // On a timeout dwExitCode is left as the caller had it.
    if (::WaitForSingleObject(m_process.hProcess, dwTimeoutMs) != WAIT_OBJECT_0) return false;
    return ::GetExitCodeProcess(m_process.hProcess, &dwExitCode) != FALSE;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + dwTimeoutMs;
    for (;;) {
        // Tested before the clock, so the condition runs at least once even with a timeout of
        // zero, and once more after the final sleep.
        if (condition()) return true;
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(50);
    }
}

// The return value says whether the window answered in time; the message's own result goes to
// plResult, which may be null.
bool SendWithDeadline(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* plResult) {
    DWORD_PTR dwResult = 0;
    const LRESULT lSent =
        ::SendMessageTimeoutW(hWnd, nMessage, wParam, lParam, SMTO_ABORTIFHUNG, kMessageDeadlineMs, &dwResult);
    if (plResult) *plResult = static_cast<LRESULT>(dwResult);
    return lSent != 0;
}

// Sends the messages itself because GetWindowText does not fetch the text of a control in another
// process. A window that does not answer yields a marker that differs from an empty text.
std::wstring TextOf(HWND hWnd) {
    LRESULT lLength = 0;
    if (!SendWithDeadline(hWnd, WM_GETTEXTLENGTH, 0, 0, &lLength)) return L"<no answer>";
    std::vector<wchar_t> buffer(static_cast<std::size_t>(lLength) + 1, L'\0');
    LRESULT lCopied = 0;
    if (!SendWithDeadline(hWnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), &lCopied)) {
        return L"<no answer>";
    }
    return std::wstring(buffer.data(), static_cast<std::size_t>(lCopied));
}

bool SetTextOf(HWND hWnd, const std::wstring& strText) {
    return SendWithDeadline(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.c_str()));
}

// Returns before the control has handled the characters; wait for the text before relying on it.
void TypeText(HWND hEdit, const std::wstring& strText) {
    for (wchar_t ch : strText) ::PostMessageW(hEdit, WM_CHAR, ch, 1);
}

// Builds the lParam a keyboard would give: repeat count 1, scan code from bit 16, Alt in bit 29,
// and on release bits 30 and 31. For F1, scan code 0x3B, that is 0x003B0001 down and 0xC03B0001
// up.
void PostKeyPress(HWND hWnd, UINT nVirtualKey, bool bAlt) {
    const LPARAM lScan = static_cast<LPARAM>(::MapVirtualKeyW(nVirtualKey, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM lAlt = bAlt ? (static_cast<LPARAM>(KF_ALTDOWN) << 16) : 0;
    const UINT nDown = bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT nUp = bAlt ? WM_SYSKEYUP : WM_KEYUP;
    ::PostMessageW(hWnd, nDown, nVirtualKey, lScan | lAlt | 1);
    ::PostMessageW(hWnd, nUp, nVirtualKey, lScan | lAlt | 1 | (1 << 30) | (1u << 31));
}
