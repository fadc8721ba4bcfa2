// Combo box and button members as messages to the controls.
#include "framework/win32/controls.h"

#include <string>
#include <string_view>

#include "framework/win32/api/wide_text.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

LPARAM TextParam(const std::wstring& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

}  // namespace

int CComboBox::AddString(const char* lpszString) const {
    const int nIndex = static_cast<int>(SendMessage(CB_ADDSTRING, 0, TextParam(WideFromText(lpszString))));
    std::lock_guard<std::mutex> lock(m_mirrorLock);
    // The control answers where it put the entry; a failed add (CB_ERR,
    // CB_ERRSPACE) changed nothing, and the mirror records nothing either.
    if (m_pMirror) m_pMirror->Insert(nIndex, lpszString);
    return nIndex;
}

int CComboBox::FindStringExact(int nIndexStart, const char* lpszFind) const {
    {
        std::lock_guard<std::mutex> lock(m_mirrorLock);
        if (m_pMirror) return m_pMirror->FindStringExact(nIndexStart, lpszFind);
    }
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), TextParam(WideFromText(lpszFind))));
}

void CComboBox::KeepEntryMirror() {
    {
        std::lock_guard<std::mutex> lock(m_mirrorLock);
        if (m_pMirror) return;
    }
    // Read without the lock: each entry is a message to the control.
    const LRESULT lLocale = SendMessage(CB_GETLOCALE);
    if (lLocale != CB_ERR && lLocale != 0) m_lcid = static_cast<LCID>(lLocale);
    auto pMirror = std::make_unique<CListMirror>([this](const CString& strText) { return ExactMatchKey(strText); });
    const int nCount = GetCount();
    for (int nIndex = 0; nIndex < nCount; ++nIndex) {
        CString strEntry;
        // A list that cannot be read whole keeps answering by messages.
        if (GetLBText(nIndex, strEntry) == CB_ERR) return;
        pMirror->Insert(nIndex, strEntry);
    }
    std::lock_guard<std::mutex> lock(m_mirrorLock);
    m_pMirror = std::move(pMirror);
}

int CComboBox::SelectString(int nStartAfter, const char* lpszString) const {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), TextParam(WideFromText(lpszString))));
}

// The control compares the UTF-16 that the boundary made of each text, so
// the key is made of the same. A text the system cannot make a key of keys
// as its own bytes, after a mark no sort key begins with.
std::string CComboBox::ExactMatchKey(const CString& strText) const {
    const std::string_view bytes = strText.View();
    const std::wstring wide = WideFromText(bytes);
    const int nWide = static_cast<int>(wide.size());
    const DWORD dwFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const int nKeyBytes = ::LCMapStringW(m_lcid, dwFlags, wide.data(), nWide, nullptr, 0);
    std::string key(static_cast<std::size_t>(nKeyBytes > 0 ? nKeyBytes : 0), '\0');
    if (nKeyBytes <= 0 ||
        ::LCMapStringW(m_lcid, dwFlags, wide.data(), nWide, reinterpret_cast<LPWSTR>(key.data()), nKeyBytes) == 0) {
        return std::string(1, '\xFF').append(bytes);
    }
    return key;
}

void CComboBox::ResetContent() const {
    SendMessage(CB_RESETCONTENT);
    std::lock_guard<std::mutex> lock(m_mirrorLock);
    if (m_pMirror) m_pMirror->Clear();
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }

int CComboBox::SetCurSel(int nSelect) const {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CComboBox::GetLBText(int nIndex, CString& rString) const {
    const int nLength = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
    if (nLength == CB_ERR) return CB_ERR;
    std::wstring buffer(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int nCopied = static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data())));
    if (nCopied == CB_ERR) return CB_ERR;
    buffer.resize(static_cast<std::size_t>(nCopied));
    rString = TextFromWide(buffer);
    return rString.GetLength();
}
