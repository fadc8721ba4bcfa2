// Control objects: a combo box with its list, and a button. Every member is
// one message to the control, so a worker thread may call them too; the
// control's own thread carries each out and the caller waits for it.
#pragma once

#include "framework/win32/wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    // Adds to the list (sorted when the control sorts); answers the index,
    // CB_ERR, or CB_ERRSPACE when the list has no room.
    int AddString(const char* lpszString) const;
    // Index of an entry equal to the text, letter case ignored, searching
    // the whole list from the entry after nIndexStart; CB_ERR when none.
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    // Selects the first entry after nStartAfter that begins with the text,
    // letter case ignored, and shows it in the edit field; CB_ERR when none
    // does (the edit field is then left alone).
    int SelectString(int nStartAfter, const char* lpszString) const;
    void ResetContent() const;
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect) const;
    // The text of a list entry; CB_ERR when the index is outside the list.
    int GetLBText(int nIndex, CString& rString) const;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
};
