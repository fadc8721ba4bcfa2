// Message-map lookup: walks the chain of tables from the object's own class
// to the root.
#include "framework/win32/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// A shortcut key sends its command with code 1 and no control; it runs the
// same handler as the menu item, so it counts as code 0.
WPARAM CommandOfShortcut(UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_COMMAND && lParam == 0 && HIWORD(wParam) == 1) return MAKEWPARAM(LOWORD(wParam), 0);
    return wParam;
}

bool EntryMatches(const CMessageMapEntry& entry, UINT nMessage, WPARAM wParam) {
    if (entry.nMessage != nMessage) return false;
    if (nMessage != WM_COMMAND) return true;
    // Commands are told apart by id and notification code: a combo box's
    // edit notifications never run the handler of a click with the same id.
    return entry.nID == LOWORD(wParam) && entry.nCode == HIWORD(wParam);
}

}  // namespace

const CMessageMap* CCmdTarget::GetThisMessageMap() {
    static const CMessageMapEntry kEntries[] = {{0, 0, 0, nullptr}};
    static const CMessageMap kMap = {nullptr, kEntries};
    return &kMap;
}

const CMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const CMessageMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage, WPARAM wParam) const {
    for (const CMessageMap* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const CMessageMapEntry* pEntry = pMap->pEntries; pEntry->nMessage != 0; ++pEntry) {
            if (EntryMatches(*pEntry, nMessage, wParam)) return pEntry;
        }
    }
    return nullptr;
}

bool CCmdTarget::DispatchToMessageMap(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    const CMessageMapEntry* pEntry = FindMessageEntry(nMessage, CommandOfShortcut(nMessage, wParam, lParam));
    if (pEntry == nullptr) return false;
    lResult = pEntry->pfnThunk(this, wParam, lParam);
    return true;
}
