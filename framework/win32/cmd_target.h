// CCmdTarget: the root of every class that receives messages through a
// message map (windows, dialogs, threads).
#pragma once

#include "framework/core/object.h"
#include "framework/win32/message_map.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // The entry that handles a message, from this class's table or the
    // nearest base's; null when no table lists it.
    const CMessageMapEntry* FindMessageEntry(UINT nMessage, WPARAM wParam) const;

    // Runs the handler that the map lists for the message; false when there
    // is none.
    bool DispatchToMessageMap(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

protected:
    static const CMessageMap* GetThisMessageMap();
    virtual const CMessageMap* GetMessageMap() const;
};
