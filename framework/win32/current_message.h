// Keeps a window's record of the message it is handling right across nested
// messages: a handler may cause other messages to the same window before it
// returns, and each must see its own. The dialogs and the program's own
// top-level windows both keep such a record (m_currentMsg).
#pragma once

#include <windows.h>

class CCurrentMessageScope {
public:
    CCurrentMessageScope(MSG& current, HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
        : m_current(current), m_saved(current) {
        m_current = MSG{hWnd, nMessage, wParam, lParam, 0, {0, 0}};
    }
    ~CCurrentMessageScope() { m_current = m_saved; }
    CCurrentMessageScope(const CCurrentMessageScope&) = delete;
    CCurrentMessageScope& operator=(const CCurrentMessageScope&) = delete;

private:
    MSG& m_current;
    MSG m_saved;
};
