// Starting and stopping the loader thread (the mechanism is described in
// loader_handoff.h).
#include "route/win32/loader_handoff.h"

#include "framework/win32/sent_messages.h"
#include "route/win32/file_open_thread.h"
#include "route/win32/feed_import_thread.h"

namespace {

// Long enough not to spin, short enough that the end of the load is seen
// at once.
constexpr DWORD kStopWaitSliceMs = 5;

}  // namespace

CLoaderHandoff::CLoaderHandoff(CWnd& window, CComboBox& start, CComboBox& end)
    : m_startCombo(start), m_batch(window, start, end) {}

bool CLoaderHandoff::StartLoader(CRouteLoaderOwner& owner, const CString& strPathName, DWORD& dwError,
                                 CLocationsOwner* pLocations) {
    // The duplicate test asks the start picker once per station occurrence;
    // the mirror answers without a message to the control.
    m_startCombo.KeepEntryMirror();
    return StartThread(new CFileOpenThread(owner, m_gate, m_batch, strPathName, pLocations), dwError);
}

bool CLoaderHandoff::StartLoader(CRouteLoaderOwner& owner, std::shared_ptr<const std::string> bytes,
                                 DWORD& dwError, CLocationsOwner* pLocations,
                                 std::shared_ptr<const std::string> coordinates) {
    m_startCombo.KeepEntryMirror();
    return StartThread(
        new CFileOpenThread(owner, m_gate, m_batch, std::move(bytes), pLocations, std::move(coordinates)), dwError);
}

bool CLoaderHandoff::StartImport(HWND hWndNotify, unsigned nSerial, FeedFormat format, const std::string& path,
                                 DWORD& dwError) {
    return StartThread(new CFeedImportThread(m_gate, m_importSlot, hWndNotify, nSerial, format, path), dwError);
}

// Once resumed, the thread owns itself and deletes itself as it ends.
bool CLoaderHandoff::StartThread(CWinThread* pThread, DWORD& dwError) {
    m_gate.LoaderStarting();
    dwError = 0;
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
    m_gate.LoaderFinished();
    return false;
}

void CLoaderHandoff::StopLoader() {
    m_gate.StopAndWait([] { AnswerSentMessagesBriefly(kStopWaitSliceMs); });
}
