// CPaintContext: the device context of one WM_PAINT, opened with BeginPaint
// and closed with EndPaint when it goes out of scope.
#pragma once

#include <windows.h>

class CPaintContext {
public:
    explicit CPaintContext(HWND hWnd) : m_hWnd(hWnd), m_hDC(BeginPaint(hWnd, &m_paint)) {}
    ~CPaintContext() {
        // EndPaint belongs to every BeginPaint, even one that gave no context.
        EndPaint(m_hWnd, &m_paint);
    }
    CPaintContext(const CPaintContext&) = delete;
    CPaintContext& operator=(const CPaintContext&) = delete;

    // Null when the system could not give a context; drawing is then skipped.
    HDC GetSafeHdc() const { return m_hDC; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_paint{};
    HDC m_hDC;
};
