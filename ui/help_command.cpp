// The help command of the main dialog (menu item and F1): the help document
// opened for editing through the shell.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "framework/win32/api/wide_text.h"
#include "ui/help_document.h"
#include "ui/query_dlg.h"

namespace {

// The running program's full path, in UTF-8; empty when the system cannot
// say.
CString ProgramPath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD nSize = static_cast<DWORD>(buffer.size());
        const DWORD nCopied = ::GetModuleFileNameW(nullptr, buffer.data(), nSize);
        if (nCopied == 0) return CString();
        // A full buffer means the path may have been cut short.
        if (nCopied < nSize) {
            buffer.resize(nCopied);
            return PathFromWide(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Beside the program, not in the current directory: the file dialog moves
// the current directory to wherever the user picked a data file. Without
// the program's path, the plain name is all there is to go by.
CString HelpDocumentPath() {
    const CString strProgram = ProgramPath();
    return strProgram.IsEmpty() ? CString(kHelpDocumentName) : HelpDocumentPathBeside(strProgram);
}

}  // namespace

// The editor runs on its own; the program does not wait for it.
void CQueryDlg::OnHelp() {
    const std::wstring path = WideFromPath(HelpDocumentPath());
    const HINSTANCE hResult = ::ShellExecuteW(nullptr, L"edit", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    const char* pszMessage = HelpFailureMessage(reinterpret_cast<INT_PTR>(hResult));
    if (pszMessage != nullptr) MessageBox(pszMessage, kSystemErrorCaption, MB_ICONERROR | MB_OK);
}
