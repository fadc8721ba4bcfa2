// Opening the file named on the command line at start: the path is made
// full, as the open dialog's is, and then goes the open command's own way,
// with the same title, loader and messages.
#include "ui/startup_file.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "ui/query_dlg.h"

namespace {

// A path that cannot be made full stays as given; the loader then says why
// it cannot be read.
CString FullPathOf(const char* lpszPath) {
    const DWORD dwNeeded = ::GetFullPathNameA(lpszPath, 0, nullptr, nullptr);
    if (dwNeeded == 0) return CString(lpszPath);
    std::string buffer(dwNeeded, '\0');
    const DWORD dwLength = ::GetFullPathNameA(lpszPath, dwNeeded, buffer.data(), nullptr);
    if (dwLength == 0 || dwLength >= dwNeeded) return CString(lpszPath);
    buffer.resize(dwLength);
    return CString(buffer);
}

}  // namespace

// The C runtime has split the command line already, quotes and all, into
// the system's ANSI code page, which is what the open dialog gives too.
CString StartupFileFromCommandLine() {
    if (__argc < 2 || __argv[1] == nullptr || __argv[1][0] == '\0') return CString();
    return FullPathOf(__argv[1]);
}

LRESULT CQueryDlg::OnOpenStartupFile(WPARAM, LPARAM) {
    OpenDataFile(m_strStartupFile);
    return 0;
}
