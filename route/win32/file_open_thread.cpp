// The loader thread's work.
#include "route/win32/file_open_thread.h"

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

CFileOpenThread::CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch,
                                 CString strPathName)
    : m_strPathName(std::move(strPathName)), m_pOwner(&owner), m_pGate(&gate), m_pBatch(&batch) {}

BOOL CFileOpenThread::InitInstance() {
    // An object made by dynamic creation has nothing to load.
    if (m_pOwner == nullptr) return FALSE;
    CLoaderFinishedNotice notice(*m_pGate);
    LoadRouteFile(m_strPathName, m_pOwner);
    FinishPickers();
    return FALSE;
}

// The last batch goes to the pickers. A picker that found no room and was
// not yet told to the loader ends the load here as the loader would have.
void CFileOpenThread::FinishPickers() {
    m_pBatch->Flush();
    if (!m_pBatch->TakeNoRoomFailure()) return;
    m_pBatch->Reset(CPickerBatch::kStartPicker);
    m_pBatch->Reset(CPickerBatch::kEndPicker);
    m_pOwner->ReportOutOfMemory();
    m_pOwner->RequestExit();
}

int CFileOpenThread::ExitInstance() { return CWinThread::ExitInstance(); }
