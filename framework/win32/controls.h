// Control objects: a combo box with its list, and a button. Texts are the
// program's (GB18030) and reach the control as UTF-16 through the boundary
// (api/wide_text.h). Every member is one message to the control, so a worker thread may call them too; the
// control's own thread carries each out and the caller waits for it.
//
// A combo box may keep a mirror of its list (KeepEntryMirror): its exact-match
// search is then answered by the calling thread from the mirror, without a
// message, which makes a load of tens of thousands of entries fast. The
// mirror compares as the control does: by the system's sort key of each text
// (in UTF-16, as the boundary converts it for the control) under the
// control's locale, letter case ignored, so texts the control finds
// equal (case variants, but also the compatibility forms and ignorable
// characters of the system's collation) have equal keys. The mirror is valid
// while every change to the list goes through this object and comes from one
// thread at a time; its lock is never held while a message is sent, so a
// thread that waits for the control's thread never holds it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "framework/core/list_mirror.h"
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
    // From now on, keeps a mirror of the list's entries (read from the
    // control now, then kept by AddString and ResetContent) and answers
    // FindStringExact from it. Calling it again changes nothing.
    void KeepEntryMirror();
    // The key under which the control's exact-match search finds two texts
    // equal: their sort keys under the control's locale (read when the
    // mirror started; the user's default before), letter case ignored.
    std::string ExactMatchKey(const CString& strText) const;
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

private:
    mutable std::mutex m_mirrorLock;
    std::unique_ptr<CListMirror> m_pMirror;   // null until KeepEntryMirror
    LCID m_lcid = LOCALE_USER_DEFAULT;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
};
