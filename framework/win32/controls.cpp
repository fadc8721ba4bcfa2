// Combo box and button members as messages to the controls.
#include "framework/win32/controls.h"

#include <string>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

LPARAM TextParam(const char* lpszText) { return reinterpret_cast<LPARAM>(lpszText); }

}  // namespace

int CComboBox::AddString(const char* lpszString) const {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, TextParam(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, const char* lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), TextParam(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, const char* lpszString) const {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), TextParam(lpszString)));
}

void CComboBox::ResetContent() const { SendMessage(CB_RESETCONTENT); }

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }

int CComboBox::SetCurSel(int nSelect) const {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CComboBox::GetLBText(int nIndex, CString& rString) const {
    const int nLength = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
    if (nLength == CB_ERR) return CB_ERR;
    std::string buffer(static_cast<std::size_t>(nLength) + 1, '\0');
    const int nCopied = static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data())));
    if (nCopied == CB_ERR) return CB_ERR;
    buffer.resize(static_cast<std::size_t>(nCopied));
    rString = CString(std::move(buffer));
    return nCopied;
}
