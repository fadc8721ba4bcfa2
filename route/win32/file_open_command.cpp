// The open command of the main dialog: choosing a data file and starting
// its loader thread. A file named on the command line takes the same path
// from OpenDataFile on (ui/startup_file.cpp).
#include "framework/win32/api/system_error.h"
#include "framework/win32/file_dialog.h"
#include "route/win32/file_open_thread.h"
#include "ui/query_dlg.h"

namespace {

const char kDataFileFilter[] = "文本文档 (*.txt)|*.txt||";
const char kDataFileExtension[] = "txt";
const char kTitlePrefix[] = "Kelvaro ";
const char kCannotStartLoader[] = "无法开始读取数据文件";

}  // namespace

// A thread that cannot be started is told to the user; the buttons and the
// title then stay as they were. Once resumed, the thread owns itself and
// deletes itself as it ends.
bool CQueryDlg::StartLoaderThread(const CString& strPathName) {
    auto* pThread = new CFileOpenThread(this, strPathName);
    m_loaderGate.LoaderStarting();
    DWORD dwError = 0;
    if (!pThread->CreateThread(CREATE_SUSPENDED)) {
        dwError = ::GetLastError();
        delete pThread;
    } else if (pThread->ResumeThread() == static_cast<DWORD>(-1)) {
        dwError = ::GetLastError();
        // The thread never ran a line of ours. Ended, its object is ours to
        // delete; if even that fails it stays suspended for good, and the
        // object stays with it.
        const bool bEnded = ::TerminateThread(pThread->m_hThread, 1) &&
                            ::WaitForSingleObject(pThread->m_hThread, 5000) == WAIT_OBJECT_0;
        if (bEnded) delete pThread;
    } else {
        return true;
    }
    m_loaderGate.LoaderFinished();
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
    StopRunningLoader();
    if (GetRouteCount() > 0) {
        m_cbStart.ResetContent();
        m_cbEnd.ResetContent();
        m_strResult = "";
        m_strStart = "";
        m_strEnd = "";
        DeleteRoutesFromFront();
        UpdateData(FALSE);
    }

    // The loader's duplicate test asks the start picker once per station
    // occurrence; the mirror answers without a message to the control.
    m_cbStart.KeepEntryMirror();

    if (!StartLoaderThread(strPathName)) return;
    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    SetWindowText(kTitlePrefix + FileTitleOfName(FileNameOfPath(strPathName)));
}
