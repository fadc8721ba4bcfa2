// Centring over an owner or the work area.
#include "framework/win32/window_placement.h"

// Works out where a centred window goes: WorkAreaNear asks the system for the bounds, with
// fallbacks down to the whole primary screen, and CenteredTopLeft does pure arithmetic on
// rectangles, running CentredStart once per axis.
RECT WorkAreaNear(HWND hWnd) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR hMonitor = ::MonitorFromWindow(hWnd, MONITOR_DEFAULTTOPRIMARY);
    if (hMonitor && ::GetMonitorInfoW(hMonitor, &info)) return info.rcWork;
    RECT rcWork{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0)) {
        rcWork = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return rcWork;
}

namespace {

LONG CentredStart(LONG nSize, LONG nOverStart, LONG nOverEnd, LONG nWorkStart, LONG nWorkEnd) {
    LONG nStart = nOverStart + ((nOverEnd - nOverStart) - nSize) / 2;
    if (nStart + nSize > nWorkEnd) nStart = nWorkEnd - nSize;
    // Tested last so that the start edge wins when the window is too large. Size 1200 over 0..1000
    // gives -100, the end test makes it -200, and this line makes it 0.
    if (nStart < nWorkStart) nStart = nWorkStart;
    return nStart;
}

}  // namespace

POINT CenteredTopLeft(const RECT& rcWindow, const RECT& rcOver, const RECT& rcWork) {
    const LONG nWidth = rcWindow.right - rcWindow.left;
    const LONG nHeight = rcWindow.bottom - rcWindow.top;
    return POINT{CentredStart(nWidth, rcOver.left, rcOver.right, rcWork.left, rcWork.right),
                 CentredStart(nHeight, rcOver.top, rcOver.bottom, rcWork.top, rcWork.bottom)};
}
