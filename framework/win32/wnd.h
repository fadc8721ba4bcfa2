// CWnd: a window object over a window handle. It wraps the calls the
// program makes on windows and controls; it never destroys a window that it
// merely attached (dialogs destroy their own windows, see CDialog).
//
// Every call here is a plain Win32 call on m_hWnd, the W call for anything
// that carries text; texts are converted at the boundary (api/wide_text.h).
// Messages go through the W calls too: a text in a message's parameters is
// UTF-16. Calls that send messages
// (texts, enabling, the list calls of CComboBox) may be made from another
// thread: the system carries them out on the window's thread and waits.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/core/text.h"
#include "framework/win32/cmd_target.h"
#include "framework/win32/menu.h"

class CDataExchange;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND Detach();

    LRESULT SendMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;

    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;

    void SetWindowText(const CString& strText);
    void GetWindowText(CString& rString) const;
    // In UTF-16 units.
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

    // Sends WM_SETICON; answers the icon the window had before.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // The window object of a child control. The object belongs to this
    // window and stays valid until this window is destroyed; null when the
    // control does not exist.
    CWnd* GetDlgItem(int nID);

    // The window's system menu, or null when it has none. The object
    // belongs to this window.
    CMenu* GetSystemMenu(BOOL bRevert);
    // The window's menu bar, or null when it has none. The object belongs to
    // this window.
    CMenu* GetMenu();

    // Keyboard shortcuts for the window's commands, from the resources. The
    // modal loops translate them for the main window only, and only while
    // the keys go to it (see modal_loop.h). False when the table is missing.
    BOOL LoadAccelTable(UINT nIDResource);
    HACCEL m_hAccelTable = nullptr;   // freed by the system with the program

    // The texts are the program's (GB18030); a null caption is the system's
    // default one.
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK) const;

    // Centres the window over its owner, or over the work area of its
    // monitor when it has no visible owner.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    BOOL DestroyWindow();

    // Moves data between the members and the controls: TRUE reads the
    // controls into the members, FALSE writes the members into the controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // DDX_Control's bookkeeping: a control object attached to one of this
    // window's children is detached again when this window is destroyed.
    void NoteAttachedChild(CWnd* pChild);

protected:
    // Default processing of the message being handled: the handlers below
    // call it, and so may derived handlers that add to the default.
    virtual LRESULT Default();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    // Forgets every child object when the window has gone.
    void DetachChildren();

    // The message being handled, for Default().
    MSG m_currentMsg{};

private:
    std::vector<std::unique_ptr<CWnd>> m_itemObjects;
    std::vector<CWnd*> m_attachedChildren;
    CMenu m_systemMenu;
    CMenu m_menu;
};
