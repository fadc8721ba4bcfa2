// CMenu: a menu handle with the few calls the program makes on menus.
// The object never destroys the menu: menus here belong to their windows.
#pragma once

#include <windows.h>

#include "framework/core/object.h"
#include "framework/core/text.h"

class CMenu : public CObject {
public:
    HMENU m_hMenu = nullptr;

    // The item's text is the program's (GB18030); null for a separator.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    // The item's text; empty for a separator or an item that does not exist.
    CString GetMenuString(UINT nIDItem, UINT nFlags) const;
    // nCheck: MF_CHECKED or MF_UNCHECKED, with MF_BYCOMMAND or MF_BYPOSITION.
    // Answers the item's state before, or (DWORD)-1 when there is no such item.
    DWORD CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    // Marks nIDCheck, by command, as the chosen one of the radio items
    // nIDFirst to nIDLast; FALSE when they are not all there.
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDCheck) {
        return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDCheck, MF_BYCOMMAND);
    }
    // nEnable: MF_ENABLED or MF_GRAYED, with MF_BYCOMMAND or MF_BYPOSITION.
    // Answers the item's state before, or -1 when there is no such item.
    BOOL EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
};
