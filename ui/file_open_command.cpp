// The open command of the main dialog: choosing a data file and starting
// its loader thread. A file named on the command line takes the same path
// from OpenDataFile on (ui/startup_file.cpp). Paths are in UTF-8 here, as the
// loader takes them; the title shows the name through the boundary.
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/file_dialog.h"
#include "ui/query_dlg.h"

namespace {

const char kDataFileFilter[] = "文本文档 (*.txt)|*.txt||";
const char kDataFileExtension[] = "txt";
const char kTitlePrefix[] = "Kelvaro ";
const char kCannotStartLoader[] = "无法开始读取数据文件";

}  // namespace

// A thread that cannot be started is told to the user; the buttons and the
// title then stay as they were.
bool CQueryDlg::StartLoaderThread(const CString& strPathName) {
    DWORD dwError = 0;
    if (m_loader.StartLoader(*this, strPathName, dwError)) return true;
    MessageBox(DescribeSystemError(kCannotStartLoader, dwError).GetString(), kSystemErrorCaption,
               MB_OK | MB_ICONERROR);
    return false;
}

void CQueryDlg::OnFileOpen() {
    // No flag of our own demands an existing file: a typed name of a missing
    // file reaches the loader, which says so.
    CFileDialog dlgFile(TRUE, kDataFileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDataFileFilter,
                        this);
    if (dlgFile.DoModal() != IDOK) return;
    OpenDataFile(dlgFile.GetPathName());
}

void CQueryDlg::OpenDataFile(const CString& strPathName) {
    m_loader.StopLoader();
    if (GetRouteCount() > 0) {
        m_cbStart.ResetContent();
        m_cbEnd.ResetContent();
        m_strResult = "";
        m_strStart = "";
        m_strEnd = "";
        DeleteRoutesFromFront();
        UpdateData(FALSE);
    }

    if (!StartLoaderThread(strPathName)) return;
    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    SetWindowText(kTitlePrefix + TextFromPath(FileTitleOfName(FileNameOfPath(strPathName))));
}
