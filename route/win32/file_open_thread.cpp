// The loader thread's work.
#include "route/win32/file_open_thread.h"

IMPLEMENT_DYNCREATE(CFileOpenThread, CWinThread)

BEGIN_MESSAGE_MAP(CFileOpenThread, CWinThread)
END_MESSAGE_MAP()

namespace {

// The owner as the loader sees it, noting whether the loader reported
// running out of memory, so that the thread's end does not report it again.
class CNotingOwner : public CRouteLoaderOwner {
public:
    explicit CNotingOwner(CRouteLoaderOwner& owner) : m_owner(owner) {}

    CRouteTable& LoaderRouteTable() override { return m_owner.LoaderRouteTable(); }
    CPickerList& LoaderStartPicker() override { return m_owner.LoaderStartPicker(); }
    CPickerList& LoaderEndPicker() override { return m_owner.LoaderEndPicker(); }
    void ReportOutOfMemory() override {
        m_bOutOfMemoryReported = true;
        m_owner.ReportOutOfMemory();
    }
    void ReportFileError(const CFileException& error) override { m_owner.ReportFileError(error); }
    void ReportMalformedLine(const CMalformedTextException& error) override { m_owner.ReportMalformedLine(error); }
    void RequestExit() override { m_owner.RequestExit(); }
    bool LoadShouldStop() override { return m_owner.LoadShouldStop(); }

    bool OutOfMemoryReported() const { return m_bOutOfMemoryReported; }

private:
    CRouteLoaderOwner& m_owner;
    bool m_bOutOfMemoryReported = false;
};

}  // namespace

CFileOpenThread::CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch,
                                 CString strPathName)
    : m_strPathName(std::move(strPathName)), m_pOwner(&owner), m_pGate(&gate), m_pBatch(&batch) {}

CFileOpenThread::CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch,
                                 std::shared_ptr<const std::string> bytes)
    : m_pOwner(&owner), m_pGate(&gate), m_pBatch(&batch), m_bytes(std::move(bytes)) {}

BOOL CFileOpenThread::InitInstance() {
    // An object made by dynamic creation has nothing to load.
    if (m_pOwner == nullptr) return FALSE;
    CLoaderFinishedNotice notice(*m_pGate);
    CNotingOwner owner(*m_pOwner);
    if (m_bytes) {
        LoadRouteBytes(m_bytes, &owner);
    } else {
        LoadRouteFile(m_strPathName, &owner);
    }
    FinishPickers(owner.OutOfMemoryReported());
    return FALSE;
}

// The last batch goes to the pickers. A picker that found no room since they
// were last emptied ends the load here as the loader would have, unless the
// loader has reported running out of memory itself.
void CFileOpenThread::FinishPickers(bool bOutOfMemoryReported) {
    m_pBatch->Flush();
    if (!m_pBatch->TakeNoRoomFailure() || bOutOfMemoryReported) return;
    m_pBatch->Reset(CPickerBatch::kStartPicker);
    m_pBatch->Reset(CPickerBatch::kEndPicker);
    m_pOwner->ReportOutOfMemory();
    m_pOwner->RequestExit();
}

int CFileOpenThread::ExitInstance() { return CWinThread::ExitInstance(); }
