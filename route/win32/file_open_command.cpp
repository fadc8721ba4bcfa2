// The open command of the main dialog: choosing a data file and starting
// its loader thread.
#include "framework/win32/file_dialog.h"
#include "route/win32/file_open_thread.h"
#include "ui/query_dlg.h"

namespace {

const char kDataFileFilter[] = "文本文档 (*.txt)|*.txt||";
const char kDataFileExtension[] = "txt";
const char kTitlePrefix[] = "Kelvaro ";

}  // namespace

void CQueryDlg::OnFileOpen() {
    // No flag of our own demands an existing file: a typed name of a missing
    // file reaches the loader, which says so.
    CFileDialog dlgFile(TRUE, kDataFileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDataFileFilter,
                        this);
    if (dlgFile.DoModal() != IDOK) return;
    const CString strPathName = dlgFile.GetPathName();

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

    auto* pThread = new CFileOpenThread(this, strPathName);
    m_loaderGate.LoaderStarting();
    if (!pThread->CreateThread(CREATE_SUSPENDED)) {
        m_loaderGate.LoaderFinished();
        delete pThread;
        return;
    }
    if (pThread->ResumeThread() == static_cast<DWORD>(-1)) {
        // The thread never ran a line of ours; it ends here, and the object
        // is still ours to delete.
        ::TerminateThread(pThread->m_hThread, 1);
        ::WaitForSingleObject(pThread->m_hThread, INFINITE);
        m_loaderGate.LoaderFinished();
        delete pThread;
        return;
    }
    // From here the thread owns itself and deletes itself as it ends.

    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    SetWindowText(kTitlePrefix + dlgFile.GetFileTitle());
}
