// Driving Kelvaro.exe's open command, pickers and Show from outside.
#include "tests/window/program/window_driver.h"

#include "tests/window/program/program_windows.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace open_show {
namespace {

// Operates the program's main window from another process, as a user would. What opens a dialog or
// menu is posted, so the driver can go on and work it; questions, and commands that must be
// finished before the next step, go through SendWithDeadline. OpenDataFile chains ShowFileDialog
// and ConfirmFileDialog, WaitForLoadToSettle watches the start picker until its count rests, and
// Ask fills both pickers and returns the result that PressShow reads. Gbk and Wide convert between
// GBK bytes and UTF-16.
constexpr UINT kGbkCodePage = 936;

// The file name field of the system's file dialog: the edit of its name
// combo box (id 0x47C) in the newer layout, the edit 0x480 in the older one.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

// Question and answer of one EnumWindows pass, handed to the callback by address. caption matters
// only while bFileDialog is false, and hFound stays null unless a window fits.
struct CWindowSearch {
    DWORD dwProcessId;
    HWND hExcept;
    std::wstring caption;
    bool bFileDialog;
    HWND hFound;
};

// Passes over other processes' windows, the main window and hidden ones, then stops at the first
// that fits. A file dialog is known by its file name field rather than its caption, so the title
// does not matter.
BOOL CALLBACK FindWindowOfProcess(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<CWindowSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != pSearch->dwProcessId || hWnd == pSearch->hExcept || !::IsWindowVisible(hWnd)) return TRUE;
    if (pSearch->bFileDialog) {
        if (FileNameField(hWnd) == nullptr) return TRUE;
    } else {
        wchar_t caption[256] = {};
        ::GetWindowTextW(hWnd, caption, 256);
        if (pSearch->caption != caption) return TRUE;
    }
    pSearch->hFound = hWnd;
    return FALSE;
}

// The main window is left out, so a message box that carries the same caption as it can still be
// told apart.
HWND FindWindowOf(const CKelvaroProcess& program, const std::wstring& caption, bool bFileDialog) {
    CWindowSearch search{program.ProcessId(), program.MainWindow(), caption, bFileDialog, nullptr};
    ::EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// The polling loop shared by WaitForWindow and WaitForFileDialog; it keeps the last attempt's
// handle, so a timeout returns null.
HWND WaitForFound(const CKelvaroProcess& program, const std::wstring& caption, bool bFileDialog,
                  DWORD dwTimeoutMs) {
    HWND hFound = nullptr;
    WaitUntil([&] { return (hFound = FindWindowOf(program, caption, bFileDialog)) != nullptr; }, dwTimeoutMs);
    return hFound;
}

}  // namespace

HWND WaitForWindow(const CKelvaroProcess& program, const std::wstring& caption, DWORD dwTimeoutMs) {
    return WaitForFound(program, caption, false, dwTimeoutMs);
}

bool WaitForNoWindow(const CKelvaroProcess& program, const std::wstring& caption, DWORD dwTimeoutMs) {
    return WaitUntil([&] { return FindWindowOf(program, caption, false) == nullptr; }, dwTimeoutMs);
}

// Tries the newer layout first and falls back to the combo box itself when that has no edit child.
// Null means that neither id exists, which is how FindWindowOfProcess rules out windows that are
// not file dialogs.
HWND FileNameField(HWND hFileDialog) {
    HWND hCombo = ::GetDlgItem(hFileDialog, kFileNameCombo);
    if (hCombo != nullptr) {
        HWND hEdit = ::FindWindowExW(hCombo, nullptr, L"Edit", nullptr);
        return hEdit ? hEdit : hCombo;
    }
    return ::GetDlgItem(hFileDialog, kFileNameEdit);
}

HWND WaitForFileDialog(const CKelvaroProcess& program, DWORD dwTimeoutMs) {
    return WaitForFound(program, L"", true, dwTimeoutMs);
}

// Posted, because a sent command would not return while its handler keeps the modal dialog open,
// and the dialog could then not be waited for.
HWND ShowFileDialog(const CKelvaroProcess& program) {
    ::PostMessageW(program.MainWindow(), WM_COMMAND, MAKEWPARAM(kOpenCommand, 0), 0);
    return WaitForFileDialog(program);
}

// Takes the path as GBK bytes and passes it on as UTF-16.
bool ConfirmFileDialog(const CKelvaroProcess& program, HWND hFileDialog, const std::string& windowsPath) {
    return ConfirmFileDialog(program, hFileDialog, Wide(windowsPath));
}

// Fills in the name, presses OK and waits until the dialog is gone or hidden, then until the main
// window is enabled again. Each wait has its own 15 seconds, so the call can take about 30. True
// tells that the dialog closed, not that the data is loaded; WaitForLoadToSettle is for that.
bool ConfirmFileDialog(const CKelvaroProcess& program, HWND hFileDialog, const std::wstring& windowsPath) {
    if (!SetTextOf(FileNameField(hFileDialog), windowsPath)) return false;
    ::PostMessageW(hFileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hFileDialog, IDOK)));
    return WaitUntil([&] { return !::IsWindow(hFileDialog) || !::IsWindowVisible(hFileDialog); }, 15000) &&
           WaitUntil([&] { return ::IsWindowEnabled(program.MainWindow()) != FALSE; }, 15000);
}

// Waits in the same two steps as confirming does: a modal dialog disables its owner, so the main
// window takes the user's input again only once it is enabled.
bool CancelFileDialog(const CKelvaroProcess& program, HWND hFileDialog) {
    ::PostMessageW(hFileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hFileDialog, IDCANCEL)));
    return WaitUntil([&] { return !::IsWindow(hFileDialog) || !::IsWindowVisible(hFileDialog); }, 15000) &&
           WaitUntil([&] { return ::IsWindowEnabled(program.MainWindow()) != FALSE; }, 15000);
}

bool OpenDataFile(const CKelvaroProcess& program, const std::string& windowsPath) {
    return OpenDataFile(program, Wide(windowsPath));
}

bool OpenDataFile(const CKelvaroProcess& program, const std::wstring& windowsPath) {
    HWND hFileDialog = ShowFileDialog(program);
    return hFileDialog != nullptr && ConfirmFileDialog(program, hFileDialog, windowsPath);
}

// -1 means that the picker did not answer, which keeps this apart from an empty picker's 0.
int PickerCount(const CKelvaroProcess& program, int nID) {
    LRESULT lCount = -1;
    if (!SendWithDeadline(program.Control(nID), CB_GETCOUNT, 0, 0, &lCount)) return -1;
    return static_cast<int>(lCount);
}

// Works for any control with a count, a length and a text message; PickerEntries passes the combo
// box ones. It stops at the first entry that gives no answer and returns those before it.
std::vector<std::wstring> ItemTexts(HWND hWnd, UINT nGetCount, UINT nGetTextLength, UINT nGetText) {
    std::vector<std::wstring> entries;
    LRESULT lCount = 0;
    if (!SendWithDeadline(hWnd, nGetCount, 0, 0, &lCount)) return entries;
    for (int nIndex = 0; nIndex < lCount; ++nIndex) {
        LRESULT lLength = 0;
        if (!SendWithDeadline(hWnd, nGetTextLength, nIndex, 0, &lLength) || lLength < 0) break;
        std::wstring text(static_cast<std::size_t>(lLength) + 1, L'\0');
        LRESULT lCopied = 0;
        if (!SendWithDeadline(hWnd, nGetText, nIndex, reinterpret_cast<LPARAM>(text.data()), &lCopied)) break;
        // A negative answer becomes an empty entry instead of ending the list, so the later
        // entries keep their positions.
        text.resize(lCopied < 0 ? 0 : static_cast<std::size_t>(lCopied));
        entries.push_back(text);
    }
    return entries;
}

std::vector<std::wstring> PickerEntries(const CKelvaroProcess& program, int nID) {
    return ItemTexts(program.Control(nID), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Polls the start picker about every 50 ms and returns its count once that has stayed the same for
// dwQuietMs. With 500 ms of quiet, the counts 0, 120, 300, 300 and so on return 300 half a second
// after it first appeared. -1 comes back at the deadline, and also when the picker keeps giving no
// answer.
int WaitForLoadToSettle(const CKelvaroProcess& program, DWORD dwQuietMs, DWORD dwTimeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + dwTimeoutMs;
    // -2 is neither a count nor PickerCount's -1, so the first pass registers as a change and
    // starts the quiet time.
    int nLastCount = -2;
    ULONGLONG lastChange = ::GetTickCount64();
    while (::GetTickCount64() < deadline) {
        const int nCount = PickerCount(program, kStart);
        if (nCount != nLastCount) {
            nLastCount = nCount;
            lastChange = ::GetTickCount64();
        } else if (::GetTickCount64() - lastChange >= dwQuietMs) {
            return nCount;
        }
        ::Sleep(50);
    }
    return -1;
}

// Posts the notification that a clicked button sends to its parent. The call returns before the
// handler has run, so the caller has to wait for the effect.
void PressButton(const CKelvaroProcess& program, int nID) {
    ::PostMessageW(program.MainWindow(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(program.Control(nID)));
}

bool WaitForShowEnabled(const CKelvaroProcess& program, DWORD dwTimeoutMs) {
    return WaitUntil([&] { return ::IsWindowEnabled(program.Control(kShow)) != FALSE; }, dwTimeoutMs);
}

// Looks the entry up by its whole text and selects it by index. CB_SETCURSEL does not raise
// CBN_SELCHANGE, so the program is not notified as it would be by a user's choice.
bool PickEntry(const CKelvaroProcess& program, int nID, const std::wstring& entry) {
    LRESULT lIndex = CB_ERR;
    // A start of -1 searches the whole list from the top; the comparison ignores case.
    if (!SendWithDeadline(program.Control(nID), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(entry.c_str()), &lIndex) ||
        lIndex == CB_ERR) {
        return false;
    }
    LRESULT lSelected = CB_ERR;
    return SendWithDeadline(program.Control(nID), CB_SETCURSEL, static_cast<WPARAM>(lIndex), 0, &lSelected) &&
           lSelected == lIndex;
}

std::wstring PressShow(const CKelvaroProcess& program) {
    // Show's own handler disables the button first; a sent command returns
    // only once the handler has run.
    SendWithDeadline(program.MainWindow(), WM_COMMAND, MAKEWPARAM(kShow, BN_CLICKED),
                     reinterpret_cast<LPARAM>(program.Control(kShow)));
    // After a timeout, the text returned is whatever the result field holds at that moment.
    WaitForShowEnabled(program);
    return TextOf(program.Control(kResult));
}

// Writes into the pickers' edit fields instead of selecting entries, so names that are not in the
// lists can be asked for as well.
std::wstring Ask(const CKelvaroProcess& program, const std::wstring& start, const std::wstring& end) {
    SetTextOf(program.PickerEdit(kStart), start);
    SetTextOf(program.PickerEdit(kEnd), end);
    return PressShow(program);
}

// Sent rather than posted, so the command has been handled on return unless the deadline ran out
// first.
void ChooseRankedPlans(const CKelvaroProcess& program) {
    SendWithDeadline(program.MainWindow(), WM_COMMAND, MAKEWPARAM(kRankedPlansCommand, 0), 0);
}

// Posted, because an open menu runs its own message loop and a sent message would not return until
// it closed. Null when no menu shows up in time.
HWND OpenSettingsMenu(const CKelvaroProcess& program) {
    // The letter is the popup's mnemonic, "设置(&S)".
    ::PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_KEYMENU, 's');
    HWND hMenu = nullptr;
    WaitUntil([&] { return (hMenu = FindShownMenu(program.ProcessId())) != nullptr; });
    return hMenu;
}

// Uses the result field's selection as a marker. A sent message sets it to 0, 0, then a posted one
// asks for 0, 1; posted messages are taken in order, so once 0, 1 is seen, those posted earlier
// have been taken too. The field must hold at least one character, or the selection cannot reach
// 1.
bool WaitForPostedMessagesHandled(const CKelvaroProcess& program) {
    HWND hResult = program.Control(kResult);
    if (!SendWithDeadline(hResult, EM_SETSEL, 0, 0) || !::PostMessageW(hResult, EM_SETSEL, 0, 1)) return false;
    return WaitUntil([&] {
        // EM_GETSEL packs the start into the low word and the end into the high word, so 0 and 1
        // read as 0x10000.
        LRESULT lSelection = 0;
        return SendWithDeadline(hResult, EM_GETSEL, 0, 0, &lSelection) && lSelection == MAKELRESULT(0, 1);
    });
}

// The list is a top-level window owned by the main window, not its child, so EnumWindows finds it
// and the owner tells it from other programs' lists.
HWND VisibleSuggestionList(const CKelvaroProcess& program) {
    struct CSearch {
        HWND hOwner;
        HWND hFound;
    } search{program.MainWindow(), nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<CSearch*>(lParam);
            wchar_t className[16] = {};
            ::GetClassNameW(hWnd, className, 16);
            if (::GetWindow(hWnd, GW_OWNER) == pSearch->hOwner && ::IsWindowVisible(hWnd) &&
                ::lstrcmpiW(className, L"ListBox") == 0) {
                pSearch->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

bool HasStaticTextContaining(HWND hWnd, const std::wstring& piece) {
    for (const std::wstring& text : ::StaticTexts(hWnd)) {
        if (text.find(piece) != std::wstring::npos) return true;
    }
    return false;
}

// A file that cannot be opened gives an empty string, just like an empty file. Binary mode keeps
// line ends as they are stored.
std::string ReadFileBytes(const std::string& windowsPath) {
    std::ifstream file(windowsPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& windowsPath, const std::string& bytes) {
    // Binary mode keeps each '\n' a single byte, and trunc drops what the file held before.
    std::ofstream file(windowsPath, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// The first conversion only measures and the second fills the buffer: two Chinese characters
// measure 4 bytes. Empty text returns early, because the system function treats a length of 0 as
// an error.
std::string Gbk(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int nLength = ::WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                              nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(nLength), '\0');
    ::WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), nLength, nullptr,
                          nullptr);
    return bytes;
}

// The reverse of Gbk, in the same two steps: 4 bytes that hold two Chinese characters give a
// string of length 2.
std::wstring Wide(const std::string& gbk) {
    if (gbk.empty()) return std::wstring();
    const int nLength = ::MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(nLength), L'\0');
    ::MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), text.data(), nLength);
    return text;
}

// KELVARO_SOURCE_DIR has to be a string literal, since the compiler joins it with the path after
// it before name is appended.
std::string FixturePath(const std::string& name) { return WindowsPathOf(KELVARO_SOURCE_DIR "/tests/fixtures/" + name); }

std::string OutputPath(const std::string& name) { return WindowsPathOf(TestConfig().strOutputDir + "/" + name); }

}  // namespace open_show
