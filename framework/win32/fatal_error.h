// What happens to an exception that reaches the class library: it is
// described in words the user can act on, shown once, and the program ends
// in order (the modal loops stop on the quit message, the dialogs are
// destroyed, start-up returns).
#pragma once

#include "framework/core/text.h"

// The caught exception in the user's words; call only inside a catch block.
CString DescribeCaughtException() noexcept;

// Shows a failure the program cannot recover from (through the application
// object, see CWinApp::ReportFatalError), marks the run as failed and posts
// the quit message. Only the first failure of a run is shown.
void AfxReportFatalError(const CString& strText) noexcept;

// Both of the above for the exception being handled; call only inside a
// catch block on a thread that runs the program's windows.
void AfxAbortOnCaughtException() noexcept;

// Shows the exception being handled without ending the program: for a
// worker thread, which then ends on its own.
void AfxReportCaughtException() noexcept;
