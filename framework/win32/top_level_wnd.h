// CTopLevelWnd: a window of the program's own window class that is not a
// dialog: a top-level window, owned by another, that its object creates and
// destroys. Its messages go through the object's message map; what the map
// does not list goes to the system's default processing.
//
// One static window procedure serves every such window, as the dialog
// procedure serves the dialogs (dialog.h): it keeps the object's address in
// the window (GWLP_USERDATA) from WM_NCCREATE on, and no exception crosses
// it: whatever a handler throws is reported and ends the program in order.
#pragma once

#include "framework/win32/wnd.h"

class CTopLevelWnd : public CWnd {
    DECLARE_DYNAMIC(CTopLevelWnd)

public:
    CTopLevelWnd() = default;
    // Destroys the window if it still exists.
    ~CTopLevelWnd() override;
    CTopLevelWnd(const CTopLevelWnd&) = delete;
    CTopLevelWnd& operator=(const CTopLevelWnd&) = delete;

    // Creates the window, hidden, with the style given (WS_OVERLAPPEDWINDOW,
    // say) and the size in pixels, owned by pOwner's window (none when
    // null). False, with the system's error in GetLastError, when the class
    // or the window could not be made.
    bool CreateTopLevel(CWnd* pOwner, const CString& strTitle, DWORD dwStyle, int nWidth, int nHeight);

protected:
    // Called once the window exists, before CreateTopLevel returns: the
    // place to make child windows. False destroys the window again.
    virtual bool OnCreated() { return true; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
};
