// What the screen shows in a rectangle, read through the screen's device
// context: the window as a person sees it, frame and caption included.
#pragma once

#include <windows.h>

#include "tests/window/program/png_writer.h"

// False when the system refuses the copy.
bool CaptureScreenRect(const RECT& rect, CRgbImage& image);
