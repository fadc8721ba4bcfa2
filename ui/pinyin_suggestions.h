// CPinyinSuggestions: the suggestion list under a picker. While the rider
// types a pinyin query into a picker's edit field, a list of the best
// matching entries (CStationFinder's order) opens under it, the first one
// highlighted; Up and Down move in it, Enter or a click puts the entry into
// the field and closes it, Esc or leaving the field closes it.
//
// It is an addition beside the pickers: it watches their edit fields
// through a subclass that passes every message on unchanged while the list
// is closed, and its list is a window of its own, made the first time it
// opens. So with the list closed the window behaves as it always has.
//
// The finder follows the route table on the window's thread: at every
// keystroke (and when a picker gets the focus, so the first keystroke finds
// the work done) it reads the routes the loader has added since, but only
// when it gets the table's lock at once: a search holds that lock on this
// very thread, and the loader holds it only for one route at a time.
#pragma once

#include <memory>
#include <vector>

#include "framework/win32/controls.h"
#include "framework/win32/list_box.h"
#include "framework/win32/window_subclass.h"
#include "route/route_table.h"
#include "search/pinyin/station_finder.h"

class CPinyinSuggestions {
public:
    CPinyinSuggestions(CWnd& owner, const CRouteTable& table) : m_owner(owner), m_table(table) {}
    CPinyinSuggestions(const CPinyinSuggestions&) = delete;
    CPinyinSuggestions& operator=(const CPinyinSuggestions&) = delete;

    // Watches the picker's edit field; once each, when the controls exist.
    void WatchPicker(CComboBox& picker);
    // The picker's edit text has changed (CBN_EDITCHANGE): opens, updates
    // or closes the list.
    void OnEditChange(CComboBox& picker);
    void Close();

    // Fewest entries the list shows when it opens (more where they fit).
    static constexpr int kMinRows = 10;

private:
    struct CWatchedPicker {
        CComboBox* pPicker = nullptr;
        HWND hEdit = nullptr;
        CWindowSubclass subclass;
    };

    bool OnEditMessage(CWatchedPicker& watched, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    bool OnListMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    bool IsOpenFor(const CWatchedPicker& watched) const;
    bool EnsureList();
    void CatchUp();
    int RowsUnder(const CComboBox& picker) const;
    void Open(CWatchedPicker& watched, const std::vector<CString>& entries);
    void MoveSelection(int nStep);
    void Accept(int nIndex);

    CWnd& m_owner;
    const CRouteTable& m_table;
    CStationFinder m_finder;
    CListBox m_list;
    CWindowSubclass m_listSubclass;
    std::vector<std::unique_ptr<CWatchedPicker>> m_watched;
    CWatchedPicker* m_pOpenFor = nullptr;   // the picker the list is open under
    bool m_bWritingEntry = false;           // the list is putting an entry into a field
};
