// The sent-messages-only wait.
#include "framework/win32/sent_messages.h"

void AnswerSentMessagesBriefly(DWORD dwMaxWaitMs) {
    const DWORD dwWait = ::MsgWaitForMultipleObjectsEx(0, nullptr, dwMaxWaitMs, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    // Without the wait it still must not spin.
    if (dwWait == WAIT_FAILED) ::Sleep(dwMaxWaitMs);
    // Peeking carries out the sent messages; PM_QS_SENDMESSAGE with
    // PM_NOREMOVE leaves every posted message where it is.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}
