// The loader thread's work.
#include "route/win32/file_open_thread.h"

#include "route/route_loader.h"
#include "ui/query_dlg.h"

IMPLEMENT_DYNCREATE(CFileOpenThread, CWinThread)

BEGIN_MESSAGE_MAP(CFileOpenThread, CWinThread)
END_MESSAGE_MAP()

namespace {

// Tells the gate once the load is over, however it ends: a waiting open or
// Exit must never wait for a loader that is gone.
class CLoaderFinishedNotice {
public:
    explicit CLoaderFinishedNotice(CLoaderGate& gate) : m_gate(gate) {}
    ~CLoaderFinishedNotice() { m_gate.LoaderFinished(); }
    CLoaderFinishedNotice(const CLoaderFinishedNotice&) = delete;
    CLoaderFinishedNotice& operator=(const CLoaderFinishedNotice&) = delete;

private:
    CLoaderGate& m_gate;
};

}  // namespace

CFileOpenThread::CFileOpenThread(CQueryDlg* pDlg, CString strPathName)
    : m_strPathName(std::move(strPathName)), m_pDlg(pDlg) {}

BOOL CFileOpenThread::InitInstance() {
    // An object made by dynamic creation has no dialog to load into.
    if (m_pDlg == nullptr) return FALSE;
    CLoaderFinishedNotice notice(m_pDlg->m_loaderGate);
    LoadRouteFile(m_strPathName, m_pDlg);
    FinishPickers();
    return FALSE;
}

// The last batch goes to the pickers. If one of its additions found no room,
// the loader had no later addition to hear it at, so it ends here the way
// the loader ends for a full picker.
void CFileOpenThread::FinishPickers() {
    CPickerBatch& batch = m_pDlg->m_pickerBatch;
    batch.Flush();
    if (!batch.TakeNoRoomFailure()) return;
    batch.Reset(CPickerBatch::kStartPicker);
    batch.Reset(CPickerBatch::kEndPicker);
    m_pDlg->ReportOutOfMemory();
    m_pDlg->RequestExit();
}

int CFileOpenThread::ExitInstance() { return CWinThread::ExitInstance(); }
