// Message maps: a class that handles window messages lists them in a table
// in its source file, one entry a line, between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP. A message is looked up in the most derived class's table
// first, then in its bases' tables, so a derived class overrides a base
// entry just by listing the same message or command.
//
// Each entry holds a small function (a captureless lambda made by the entry
// macro) that casts the target to the map's class and calls the handler by
// name, so handlers keep their natural signatures and are type-checked.
#pragma once

#include <windows.h>

class CCmdTarget;

// Calls one handler with the message's parameters and answers its result
// (0 for handlers that have none).
using MessageThunk = LRESULT (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct CMessageMapEntry {
    UINT nMessage;            // 0 ends a table
    UINT nCode;               // WM_COMMAND only: the notification code
    UINT nID;                 // WM_COMMAND only: the command or control id
    MessageThunk pfnThunk;
};

struct CMessageMap {
    const CMessageMap* (*pfnGetBaseMap)();   // null for the root of the chain
    const CMessageMapEntry* pEntries;
};

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const CMessageMap* GetThisMessageMap();     \
    const CMessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
    const CMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
    const CMessageMap* theClass::GetThisMessageMap() {                                     \
        using ThisClass [[maybe_unused]] = theClass;                                       \
        using TheBaseClass = baseClass;                                                    \
        static const CMessageMapEntry kEntries[] = {

#define END_MESSAGE_MAP()                                                                  \
            {0, 0, 0, nullptr}};                                                           \
        static const CMessageMap kMap = {&TheBaseClass::GetThisMessageMap, kEntries};      \
        return &kMap;                                                                      \
    }

// A command with notification code 0: a menu item or a button's click.
// memberFxn may name a base class's handler, e.g. CDialog::OnCancel.
#define ON_COMMAND(id, memberFxn)                                                          \
    {WM_COMMAND, 0, static_cast<UINT>(id), [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->memberFxn();                                    \
         return 0;                                                                         \
     }},

#define ON_BN_CLICKED(id, memberFxn)                                                       \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->memberFxn();                                    \
         return 0;                                                                         \
     }},

// A control's notification with the given code, handled by void memberFxn().
#define ON_CONTROL(code, id, memberFxn)                                                    \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->memberFxn();                                    \
         return 0;                                                                         \
     }},

// Any message, handled by LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                     \
    {static_cast<UINT>(message), 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         return static_cast<ThisClass*>(pTarget)->memberFxn(wParam, lParam);               \
     }},

// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                                                 \
    {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         static_cast<ThisClass*>(pTarget)->OnSysCommand(static_cast<UINT>(wParam), lParam); \
         return 0;                                                                         \
     }},

// void OnPaint()
#define ON_WM_PAINT()                                                                      \
    {WM_PAINT, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT {                  \
         static_cast<ThisClass*>(pTarget)->OnPaint();                                      \
         return 0;                                                                         \
     }},

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON()                                                              \
    {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT {          \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(pTarget)->OnQueryDragIcon()); \
     }},
