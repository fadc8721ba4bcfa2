// Where a window goes when the class library centres it: the arithmetic
// apart from the calls, so it can be checked on its own.
#pragma once

#include <windows.h>

// The work area (the screen without task bars) of the monitor nearest to
// the window, or of the primary monitor.
RECT WorkAreaNear(HWND hWnd);

// Top-left corner that centres rcWindow over rcOver, moved as little as
// needed to keep it inside rcWork; where it cannot fit, its top-left corner
// stays visible.
POINT CenteredTopLeft(const RECT& rcWindow, const RECT& rcOver, const RECT& rcWork);
