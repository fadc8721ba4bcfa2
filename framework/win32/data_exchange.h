// Dialog data exchange: one DDX_ call per bound control, listed in a
// dialog's DoDataExchange, moves a member into its control or back.
#pragma once

#include <windows.h>

#include "framework/core/text.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;   // TRUE: controls into members
    CWnd* m_pDlgWnd;

    // The control's window; a control missing from the template throws
    // CResourceException, since the dialog cannot work without it.
    HWND PrepareCtrl(int nIDC) const;
};

// Combo box with an edit field. Into the control: selects the first list
// entry that begins with the text (the list's own prefix search) and sets
// the edit field to the text only when no entry does. Out of the control:
// the whole edit text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

// The whole text of an edit box (or any window with a text), both ways.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Attaches the control object to the control the first time; later calls
// change nothing.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
