// Stopping a running loader before the table is emptied (a new open, Exit,
// the end of the dialog).
//
// Why the wait cannot deadlock: the loader thread waits only for the UI
// thread (each picker call is a message sent to a control of the UI thread)
// or for the table's lock (held by a search, which runs on the UI thread and
// never overlaps this wait). So while the UI thread waits here it answers
// the messages sent to it, and nothing else: keys, clicks and posted
// commands stay queued, so no handler runs inside the wait. The loader then
// reaches its next line, sees the stop and finishes.
#include <windows.h>

#include "ui/query_dlg.h"

namespace {

// Long enough not to spin, short enough that the end of the load is seen at
// once.
constexpr DWORD kWaitSliceMs = 5;

// Waits up to one slice for a message sent from another thread and carries
// out every such message that has arrived; posted messages and input stay
// in the queue.
void AnswerSentMessagesBriefly() {
    const DWORD dwWait = ::MsgWaitForMultipleObjectsEx(0, nullptr, kWaitSliceMs, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    if (dwWait == WAIT_FAILED) ::Sleep(kWaitSliceMs);
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

void CQueryDlg::StopRunningLoader() { m_loaderGate.StopAndWait(&AnswerSentMessagesBriefly); }

// The dialog object must outlive its loader, also when the program ends
// another way than through Exit (a failure the class library reported): by
// now the window is gone, so the loader's picker calls fail at once and it
// stops at its next line.
CQueryDlg::~CQueryDlg() { StopRunningLoader(); }
