// What the class library's windows and failure reports ask of the one
// application object: its module, its main window, and a fatal error shown
// once. Declared here, below the windows, so that none of them needs the
// application's class; defined beside the application object (win_app.cpp),
// the only place that knows it.
#pragma once

#include <windows.h>

#include "framework/core/text.h"

class CWnd;

// The application's main window; null before it is set or when there is no
// application object.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// Where dialog templates, menus, strings and icons are found: the program's
// own module.
HINSTANCE AfxGetResourceHandle();
// Forgets the main window when it is pWnd, a window being destroyed.
void AfxForgetMainWnd(const CWnd* pWnd);

// Marks the run as failed; true when this is its first failure, and when
// there is no application object to remember it.
bool AfxMarkRunFailed();
// Shows a failure that ends the program through the application object
// (CWinApp::ReportFatalError); false when there is none.
bool AfxShowFatalError(const CString& strText);
