// The class library's modal loop, shared by every dialog, and the help key.
//
// The loop ends when the dialog asks for it or when the quit message
// arrives. Loops nest (a dialog opened from a dialog's handler runs its own
// loop inside the outer one's), so an inner loop that sees the quit message
// posts it again, and every loop around it ends too.
//
// F1 without Shift, Ctrl or Alt in any window of the program that these
// loops serve, and the system's help request (WM_HELP) in any of its
// dialogs, become command ID_HELP to the application's main window. The
// main window's shortcuts (CWnd::LoadAccelTable) become its commands while
// the keys go to it.
#pragma once

#include <windows.h>

// Runs the thread's messages through the dialog until bEnd turns true
// (answers true) or the quit message arrives (answers false).
bool RunModalLoop(HWND hDialog, const bool& bEnd);

// When the quit message ended the outermost modal loop of this thread:
// true, with the code it carried.
bool AfxQuitMessageSeen(int* pnExitCode);

// Sends ID_HELP to the main window unless Shift, Ctrl or Alt is held.
void RouteHelpRequest();
