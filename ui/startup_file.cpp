// Opening the file named on the command line at start: the path is made
// full, as the open dialog's is, and then takes the open command's path
// (ui/open_command.cpp), with the same title, loader, importer and messages.
#include "ui/startup_file.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>

#include "framework/win32/api/wide_text.h"
#include "ui/query_dlg.h"

namespace {

struct CLocalMemory {
    void operator()(LPWSTR* ppArgs) const { ::LocalFree(ppArgs); }
};

// A path that cannot be made full stays as given; the loader then says why
// it cannot be read.
std::wstring FullPathOf(const wchar_t* pszPath) {
    const DWORD dwNeeded = ::GetFullPathNameW(pszPath, 0, nullptr, nullptr);
    if (dwNeeded == 0) return pszPath;
    std::wstring buffer(dwNeeded, L'\0');
    const DWORD dwLength = ::GetFullPathNameW(pszPath, dwNeeded, buffer.data(), nullptr);
    if (dwLength == 0 || dwLength >= dwNeeded) return pszPath;
    buffer.resize(dwLength);
    return buffer;
}

}  // namespace

// The command line as the system holds it, in UTF-16, split by the system's
// rules (quotes and all), so a path of any characters arrives whole,
// whatever the system's code page; it goes on in the open dialog's form.
CString StartupFileFromCommandLine() {
    int nArgs = 0;
    const std::unique_ptr<LPWSTR, CLocalMemory> args(::CommandLineToArgvW(::GetCommandLineW(), &nArgs));
    if (!args || nArgs < 2 || args.get()[1] == nullptr || args.get()[1][0] == L'\0') return CString();
    return PathFromWide(FullPathOf(args.get()[1]));
}

LRESULT CQueryDlg::OnOpenStartupFile(WPARAM, LPARAM) {
    OpenChosenFile(m_strStartupFile);
    return 0;
}
