// The list box: creation as an owned pop-up, and its entries through the
// wide messages and the one text boundary (api/wide_text.h).
#include "framework/win32/list_box.h"

#include <string>

#include "framework/win32/api/wide_text.h"

// Drives a system list box that floats as a pop-up over an owner window. CreateOwnedPopup has to
// succeed first, since the other methods send their messages to the handle it stores. Text is
// converted to UTF-16 on the way in and back on the way out.
IMPLEMENT_DYNAMIC(CListBox, CWnd)


CListBox::~CListBox() {
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

// The window starts hidden and with zero size, so the caller must place, size and show it. dwError
// is written only on failure.
bool CListBox::CreateOwnedPopup(HWND hOwner, DWORD& dwError) {
    // WS_EX_NOACTIVATE: a click on the list leaves the owner active and the
    // keyboard focus where it was.
    m_hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"ListBox", L"",
                               WS_POPUP | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0, hOwner,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (m_hWnd == nullptr) {
        dwError = ::GetLastError();
        return false;
    }
    // A new list box would draw in the system font; taking the owner's makes both look alike.
    const LRESULT hFont = ::SendMessageW(hOwner, WM_GETFONT, 0, 0);
    ::SendMessageW(m_hWnd, WM_SETFONT, static_cast<WPARAM>(hFont), FALSE);
    return true;
}

// Without LBS_SORT the entry goes to the end, so indexes follow the order of adding. Failure gives
// a negative code.
int CListBox::AddString(const CString& strText) const {
    const std::wstring wide = WideFromText(strText);
    return static_cast<int>(::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

void CListBox::ResetContent() const { ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0); }

int CListBox::GetCount() const { return static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)); }

int CListBox::GetCurSel() const { return static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)); }

void CListBox::SetCurSel(int nSelect) const {
    ::SendMessageW(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
}

CString CListBox::GetText(int nIndex) const {
    const LRESULT nLength = ::SendMessageW(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    if (nLength == LB_ERR) return CString();
    // The reported length leaves out the ending NUL, which LB_GETTEXT also writes: three
    // characters need room for four, and the resize below cuts back to three.
    std::wstring wide(static_cast<std::size_t>(nLength) + 1, L'\0');
    const LRESULT nCopied =
        ::SendMessageW(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(wide.data()));
    if (nCopied == LB_ERR) return CString();
    wide.resize(static_cast<std::size_t>(nCopied));
    return TextFromWide(wide);
}

int CListBox::GetItemHeight() const { return static_cast<int>(::SendMessageW(m_hWnd, LB_GETITEMHEIGHT, 0, 0)); }

// The point is in the list's client coordinates.
int CListBox::ItemFromPoint(POINT point) const {
    const LRESULT lResult = ::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word is set when the point lies outside every entry.
    return HIWORD(lResult) != 0 ? -1 : static_cast<int>(LOWORD(lResult));
}

int CListBox::WidestText(const std::vector<CString>& texts) const {
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr) return 0;
    // A fresh device context holds the system font, so measuring without this would give wrong
    // widths.
    const HGDIOBJ hOldFont = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    int nWidest = 0;
    for (const CString& text : texts) {
        const std::wstring wide = WideFromText(text);
        SIZE size{};
        if (::GetTextExtentPoint32W(hDC, wide.c_str(), static_cast<int>(wide.size()), &size) && size.cx > nWidest) {
            nWidest = size.cx;
        }
    }
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(m_hWnd, hDC);
    // Pixels of text alone, without border or scroll bar; 0 for no texts.
    return nWidest;
}
