// CListBox: a list box window of the program's own making (a drop-down of
// suggestions, say), created on demand and destroyed with the object. Its
// entries are held as strings, so screen readers and tests read them as
// they read any list box's. Texts cross into the control as UTF-16 made
// from the program's GB18030 text.
#pragma once

#include <vector>

#include "framework/core/text.h"
#include "framework/win32/wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    CListBox() = default;
    CListBox(const CListBox&) = delete;
    CListBox& operator=(const CListBox&) = delete;
    ~CListBox() override;

    // Creates a hidden top-level list box owned by hOwner, which never takes
    // the activation from it; the owner's font. False, with the system's
    // error code, when the window cannot be made.
    bool CreateOwnedPopup(HWND hOwner, DWORD& dwError);

    // Adds at the end (the list does not sort); answers the index, or
    // LB_ERR / LB_ERRSPACE.
    int AddString(const CString& strText) const;
    void ResetContent() const;
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int nSelect) const;
    // The text of an entry; empty when the index is outside the list.
    CString GetText(int nIndex) const;
    int GetItemHeight() const;
    // The entry under a point of the client area, or -1.
    int ItemFromPoint(POINT point) const;
    // The width the widest of the texts needs in the list's font, in pixels.
    int WidestText(const std::vector<CString>& texts) const;
};
