// Finding, and closing again, the editor that the help command starts.
#include "tests/window/program/text_editor.h"

#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/program_windows.h"

// Lets the shell start an editor for text files, and finds and ends that editor. The constructor
// adds the registry entries that are missing and the destructor removes those it added, so the
// object has to live as long as the shell may need them. FindEditorWindow searches by process and
// caption, VisibleCaptions describes what is on the screen, and CloseEditor ends the process
// behind a window.
CTextFileEditVerb::CTextFileEditVerb() {
    m_bAddedType = AddIfMissing(L".txt", L"txtfile");
    m_bAddedVerb = AddIfMissing(L"txtfile\\shell\\edit\\command", L"notepad.exe \"%1\"");
}

CTextFileEditVerb::~CTextFileEditVerb() {
    if (m_bAddedVerb) ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\txtfile\\shell\\edit");
    if (m_bAddedType) ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.txt");
}

bool CTextFileEditVerb::AddIfMissing(const std::wstring& key, const std::wstring& value) {
    HKEY hKey = nullptr;
    // HKEY_CLASSES_ROOT merges the user's and the machine's classes, so an entry in either counts
    // as present and is left alone.
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        ::RegCloseKey(hKey);
        return false;
    }
    const std::wstring path = L"Software\\Classes\\" + key;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    ::RegSetValueExW(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
    return true;
}


HWND FindEditorWindow(DWORD dwKelvaroProcessId) {
    return FindVisibleTopLevelWindow([&](HWND hWnd) {
        DWORD dwProcessId = 0;
        ::GetWindowThreadProcessId(hWnd, &dwProcessId);
        return dwProcessId != dwKelvaroProcessId && dwProcessId != ::GetCurrentProcessId() &&
               TextOf(hWnd).find(L"ReadMe") != std::wstring::npos;
    });
}

std::string VisibleCaptions() {
    std::string captions;
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd)) {
                const std::wstring caption = TextOf(hWnd);
                // Filled with zeros and passed with one byte less than its size, so it ends in a
                // NUL even when a long caption does not fit.
                char narrow[256] = {};
                ::WideCharToMultiByte(CP_UTF8, 0, caption.c_str(), -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
                *reinterpret_cast<std::string*>(lParam) += std::string(" [") + narrow + "]";
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&captions));
    return captions;
}

void CloseEditor(HWND hEditor) {
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hEditor, &dwProcessId);
    // Opened before WM_CLOSE is posted: afterwards the process could already be gone and its id no
    // longer lead to it.
    HANDLE hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, dwProcessId);
    ::PostMessageW(hEditor, WM_CLOSE, 0, 0);
    if (hProcess == nullptr) return;
    // An editor still running after five seconds, for instance because it asks about saving, is
    // ended.
    if (::WaitForSingleObject(hProcess, 5000) != WAIT_OBJECT_0) ::TerminateProcess(hProcess, 1);
    ::CloseHandle(hProcess);
}
