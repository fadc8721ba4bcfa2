// A window's text as a text of the program: the caption of a top-level
// window, the edit text of a combo box, the text of an edit box. Converted
// at the boundary (wide_text.h).
#pragma once

#include <windows.h>

#include "framework/core/text.h"

// The whole text; empty when the window has none or cannot be asked.
CString ReadWindowText(HWND hWnd);
// Replaces the whole text; false when the window refused it.
bool WriteWindowText(HWND hWnd, const CString& strText);
