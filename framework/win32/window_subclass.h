// CWindowSubclass: sees a window's messages before its own window procedure
// does (a control of the system's, say), through the system's subclassing.
// The handler answers true for a message it has handled, with the result;
// every other message goes on to the window as before. The subclass is
// removed when the object goes or the window is destroyed.
#pragma once

#include <windows.h>

#include <functional>

class CWindowSubclass {
public:
    using Handler = std::function<bool(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult)>;

    CWindowSubclass() = default;
    CWindowSubclass(const CWindowSubclass&) = delete;
    CWindowSubclass& operator=(const CWindowSubclass&) = delete;
    ~CWindowSubclass() { Detach(); }

    // False when the window is null or the system refused.
    bool Attach(HWND hWnd, Handler handler);
    void Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }

private:
    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, UINT_PTR uId,
                                         DWORD_PTR dwRefData);

    HWND m_hWnd = nullptr;
    Handler m_handler;
};
