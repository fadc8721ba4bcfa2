// The suggestion list's keys, clicks, placement and contents.
#include "ui/pinyin_suggestions.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <new>

#include "search/pinyin/query_text.h"

void CPinyinSuggestions::WatchPicker(CComboBox& picker) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetComboBoxInfo(picker.GetSafeHwnd(), &info) || info.hwndItem == nullptr) return;
    auto watched = std::make_unique<CWatchedPicker>();
    watched->pPicker = &picker;
    watched->hEdit = info.hwndItem;
    CWatchedPicker* pWatched = watched.get();
    // Without the subclass the picker works as before, only without
    // suggestions; nothing to tell the rider.
    if (!watched->subclass.Attach(info.hwndItem, [this, pWatched](UINT nMessage, WPARAM wParam, LPARAM lParam,
                                                                  LRESULT& lResult) {
            return OnEditMessage(*pWatched, nMessage, wParam, lParam, lResult);
        })) {
        return;
    }
    m_watched.push_back(std::move(watched));
}

bool CPinyinSuggestions::IsOpenFor(const CWatchedPicker& watched) const {
    return m_pOpenFor == &watched && m_list.GetSafeHwnd() != nullptr && m_list.IsWindowVisible();
}

void CPinyinSuggestions::CatchUp() {
    std::unique_lock<std::mutex> lock(m_table.GetTableLock(), std::try_to_lock);
    if (!lock.owns_lock()) return;
    try {
        m_finder.CatchUpLocked(m_table);
    } catch (const std::bad_alloc&) {
        // The suggestions are a convenience: without room for them (the
        // class library's CMemoryException is a bad_alloc too) the pickers
        // go on as before, and a later keystroke tries again.
        m_finder.Reset();
    }
}

bool CPinyinSuggestions::OnEditMessage(CWatchedPicker& watched, UINT nMessage, WPARAM wParam, LPARAM lParam,
                                       LRESULT& lResult) {
    if (nMessage == WM_SETFOCUS) CatchUp();
    if (nMessage == WM_KILLFOCUS) Close();
    if (!IsOpenFor(watched)) return false;
    switch (nMessage) {
        case WM_GETDLGCODE: {
            // Enter and Esc belong to the list while it is open: the dialog
            // would press Show or end the program.
            const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
            if (pMsg == nullptr || pMsg->message != WM_KEYDOWN ||
                (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE)) {
                return false;
            }
            lResult = DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
            return true;
        }
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_DOWN: MoveSelection(1); return true;
                case VK_UP: MoveSelection(-1); return true;
                case VK_RETURN: Accept(m_list.GetCurSel()); return true;
                case VK_ESCAPE: Close(); return true;
                default: return false;
            }
        case WM_CHAR:
            // The characters of Enter and Esc: the keys have been handled.
            return wParam == '\r' || wParam == '\n' || wParam == 0x1B;
        default:
            return false;
    }
}

bool CPinyinSuggestions::OnListMessage(UINT nMessage, WPARAM, LPARAM lParam, LRESULT& lResult) {
    switch (nMessage) {
        case WM_MOUSEACTIVATE:
            // The focus stays in the picker's field, so typing goes on.
            lResult = MA_NOACTIVATE;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Accept(m_list.ItemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return true;
        default:
            return false;
    }
}

bool CPinyinSuggestions::EnsureList() {
    if (m_list.GetSafeHwnd() != nullptr) return true;
    DWORD dwError = 0;
    // A list that cannot be made leaves the pickers as they were.
    if (!m_list.CreateOwnedPopup(m_owner.GetSafeHwnd(), dwError)) return false;
    m_listSubclass.Attach(m_list.GetSafeHwnd(), [this](UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
        return OnListMessage(nMessage, wParam, lParam, lResult);
    });
    return true;
}

void CPinyinSuggestions::OnEditChange(CComboBox& picker) {
    if (m_bWritingEntry) return;
    const auto found = std::find_if(m_watched.begin(), m_watched.end(),
                                    [&picker](const auto& watched) { return watched->pPicker == &picker; });
    if (found == m_watched.end()) return;
    CString strTyped;
    picker.GetWindowText(strTyped);
    if (!pinyin::IsPinyinQuery(pinyin::NormaliseQuery(strTyped.View())) || !EnsureList()) {
        Close();
        return;
    }
    CatchUp();
    std::vector<CString> entries;
    try {
        entries = m_finder.Find(strTyped.View(), static_cast<std::size_t>(RowsUnder(picker)));
    } catch (const std::bad_alloc&) {
        entries.clear();
    }
    if (entries.empty()) {
        Close();
        return;
    }
    Open(**found, entries);
}

// As many rows as fit between the picker and the bottom of the window, and
// never fewer than kMinRows.
int CPinyinSuggestions::RowsUnder(const CComboBox& picker) const {
    RECT pickerRect{};
    RECT ownerRect{};
    picker.GetWindowRect(&pickerRect);
    m_owner.GetWindowRect(&ownerRect);
    const int nItemHeight = std::max(1, m_list.GetItemHeight());
    return std::max(kMinRows, static_cast<int>((ownerRect.bottom - pickerRect.bottom) / nItemHeight));
}

void CPinyinSuggestions::Open(CWatchedPicker& watched, const std::vector<CString>& entries) {
    ::SendMessageW(m_list.GetSafeHwnd(), WM_SETREDRAW, FALSE, 0);
    m_list.ResetContent();
    for (const CString& entry : entries) m_list.AddString(entry);
    const int nWidest = m_list.WidestText(entries);
    m_list.SetCurSel(0);
    ::SendMessageW(m_list.GetSafeHwnd(), WM_SETREDRAW, TRUE, 0);

    RECT pickerRect{};
    RECT ownerRect{};
    watched.pPicker->GetWindowRect(&pickerRect);
    m_owner.GetWindowRect(&ownerRect);
    const int nBorders = 2 * ::GetSystemMetrics(SM_CXBORDER);
    const int nTextMargin = 8;
    const int nWidth = std::min(std::max<int>(pickerRect.right - pickerRect.left, nWidest + nTextMargin + nBorders),
                                static_cast<int>(ownerRect.right - ownerRect.left));
    const int x = std::max<int>(ownerRect.left, std::min<int>(pickerRect.left, ownerRect.right - nWidth));
    const int nHeight = static_cast<int>(entries.size()) * m_list.GetItemHeight() + nBorders;
    // Moving and showing a window costs far more than filling it (under
    // Wine each is a round trip to the X server): only what changed.
    RECT listRect{};
    m_list.GetWindowRect(&listRect);
    const bool bPlaced = listRect.left == x && listRect.top == pickerRect.bottom &&
                         listRect.right - listRect.left == nWidth && listRect.bottom - listRect.top == nHeight;
    if (!bPlaced || !m_list.IsWindowVisible()) {
        ::SetWindowPos(m_list.GetSafeHwnd(), HWND_TOP, x, pickerRect.bottom, nWidth, nHeight,
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ::InvalidateRect(m_list.GetSafeHwnd(), nullptr, TRUE);
    m_pOpenFor = &watched;
}

void CPinyinSuggestions::MoveSelection(int nStep) {
    const int nCount = m_list.GetCount();
    if (nCount <= 0) return;
    const int nSelected = std::clamp(m_list.GetCurSel() + nStep, 0, nCount - 1);
    m_list.SetCurSel(nSelected);
}

void CPinyinSuggestions::Accept(int nIndex) {
    CWatchedPicker* pWatched = m_pOpenFor;
    if (pWatched == nullptr || nIndex < 0) return;
    const CString strEntry = m_list.GetText(nIndex);
    Close();
    m_bWritingEntry = true;
    pWatched->pPicker->SetWindowText(strEntry);
    m_bWritingEntry = false;
    // The caret after the entry, as if it had been typed.
    ::SendMessageW(pWatched->hEdit, EM_SETSEL, INT_MAX, INT_MAX);
}

void CPinyinSuggestions::Close() {
    m_pOpenFor = nullptr;
    if (m_list.GetSafeHwnd() != nullptr && m_list.IsWindowVisible()) ::ShowWindow(m_list.GetSafeHwnd(), SW_HIDE);
}
