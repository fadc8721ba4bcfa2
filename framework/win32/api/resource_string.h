// A string of a module's string table as multibyte text in the ANSI code
// page.
#pragma once

#include <windows.h>

#include "framework/core/text.h"

// The string; empty when the table has no such string (or it is empty).
CString LoadResourceString(HINSTANCE hInstance, UINT nID);
