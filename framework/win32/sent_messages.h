// Waiting on the UI thread while another thread may need it: the wait
// answers the messages other threads send to this thread's windows (their
// senders are blocked until they are answered) and nothing else. Posted
// messages, keys and clicks stay queued, so no handler of the user's runs
// inside the wait.
#pragma once

#include <windows.h>

// Waits up to dwMaxWaitMs for a message sent from another thread, then
// carries out every sent message that has arrived.
void AnswerSentMessagesBriefly(DWORD dwMaxWaitMs);
