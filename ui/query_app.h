// CQueryApp: the application object. Start-up runs the main query dialog
// modally for the whole life of the process.
#pragma once

#include "framework/win32/win_app.h"

class CQueryApp : public CWinApp {
public:
    CQueryApp() = default;
    ~CQueryApp() override = default;

    // Runs the main dialog, which opens the data file named on the command
    // line once it shows; answers FALSE, so the process ends when the
    // dialog's modal loop has ended.
    BOOL InitInstance() override;
};

extern CQueryApp theApp;
