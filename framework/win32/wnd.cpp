// CWnd: thin members over the Win32 window calls, the child-object
// bookkeeping and the default message handlers.
#include "framework/win32/wnd.h"

#include <algorithm>
#include <string>

#include "framework/win32/api/wide_text.h"
#include "framework/win32/api/window_text.h"
#include "framework/win32/app_services.h"
#include "framework/win32/window_placement.h"

// Forwards window and menu calls to the W functions, converting text on the way in and out.
// Objects handed out by GetDlgItem, GetSystemMenu and GetMenu are members of the window object, so
// callers borrow them and do not delete them. Child controls are tracked in two lists, one owned
// and one merely noted, and DetachChildren empties both. The default handlers replay the message
// stored in m_currentMsg, which must therefore be the one being handled.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
    // With no buffer the call answers the length without the terminating NUL, hence the extra unit
    // below. A missing item and an empty text both end as an empty string.
    const int nLength = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0) return CString();
    std::wstring buffer(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int nCopied = ::GetMenuStringW(m_hMenu, nIDItem, buffer.data(), nLength + 1, nFlags);
    buffer.resize(static_cast<std::size_t>(std::max(nCopied, 0)));
    return TextFromWide(buffer);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    // Null is passed on as null, since entries such as separators carry no text to convert.
    if (lpszNewItem == nullptr) return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, nullptr);
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, WideFromText(lpszNewItem).c_str());
}

CWnd::~CWnd() = default;

// Forgets the handle and hands it to the caller; the window itself lives on.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    return hWnd;
}

LRESULT CWnd::SendMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, nMessage, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, nMessage, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    // A failed call leaves an empty rectangle, so callers that cannot see the failure still read
    // defined values.
    if (!::GetClientRect(m_hWnd, lpRect)) *lpRect = RECT{};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (!::GetWindowRect(m_hWnd, lpRect)) *lpRect = RECT{};
}

void CWnd::SetWindowText(const CString& strText) { WriteWindowText(m_hWnd, strText); }

void CWnd::GetWindowText(CString& rString) const { rString = ReadWindowText(m_hWnd); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

CWnd* CWnd::GetDlgItem(int nID) {
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem == nullptr) return nullptr;
    // Matched by handle, not by ID: repeated calls give the same object, while a control recreated
    // under the same ID has a new handle and gets a new one. The list holds pointers, so its
    // growth does not move objects already handed out.
    for (const auto& pObject : m_itemObjects) {
        if (pObject->m_hWnd == hItem) return pObject.get();
    }
    m_itemObjects.push_back(std::make_unique<CWnd>());
    m_itemObjects.back()->Attach(hItem);
    return m_itemObjects.back().get();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) {
    // One member serves every call, so a pointer from an earlier call sees the new handle. With
    // bRevert TRUE the system resets the menu and answers null, and so does this.
    m_systemMenu.m_hMenu = ::GetSystemMenu(m_hWnd, bRevert);
    return m_systemMenu.m_hMenu ? &m_systemMenu : nullptr;
}

CMenu* CWnd::GetMenu() {
    m_menu.m_hMenu = ::GetMenu(m_hWnd);
    return m_menu.m_hMenu ? &m_menu : nullptr;
}

BOOL CWnd::LoadAccelTable(UINT nIDResource) {
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    return m_hAccelTable != nullptr;
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType) const {
    const std::wstring text = WideFromText(lpszText ? lpszText : "");
    if (lpszCaption == nullptr) return ::MessageBoxW(m_hWnd, text.c_str(), nullptr, nType);
    return ::MessageBoxW(m_hWnd, text.c_str(), WideFromText(lpszCaption).c_str(), nType);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    HWND hOver = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    RECT rcWindow{};
    if (!::GetWindowRect(m_hWnd, &rcWindow)) return;
    const RECT rcWork = WorkAreaNear(hOver ? hOver : m_hWnd);
    // The work area stands in when there is no owner, or when it is hidden or minimised; a
    // minimised window's rectangle lies off the screen and would be useless for centring.
    RECT rcOver = rcWork;
    if (hOver && ::IsWindowVisible(hOver) && !::IsIconic(hOver)) ::GetWindowRect(hOver, &rcOver);
    const POINT ptTopLeft = CenteredTopLeft(rcWindow, rcOver, rcWork);
    ::SetWindowPos(m_hWnd, nullptr, ptTopLeft.x, ptTopLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::NoteAttachedChild(CWnd* pChild) {
    // A child noted twice is kept once, so repeated data exchanges do not lengthen the list.
    if (std::find(m_attachedChildren.begin(), m_attachedChildren.end(), pChild) == m_attachedChildren.end()) {
        m_attachedChildren.push_back(pChild);
    }
}

void CWnd::DetachChildren() {
    // These children are not owned, so each must still exist when this runs. The item objects are
    // owned and are deleted below, which ends the pointers GetDlgItem gave out.
    for (CWnd* pChild : m_attachedChildren) pChild->Detach();
    m_attachedChildren.clear();
    m_itemObjects.clear();
}

// Takes the stored message, not a handler's arguments: a handler that changes its own parameters
// does not change what the system processes.
LRESULT CWnd::Default() {
    return ::DefWindowProcW(m_hWnd, m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnPaint() { Default(); }

HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
