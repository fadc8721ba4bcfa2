// A string of a module's string table as a text of the program.
#pragma once

#include <windows.h>

#include "framework/core/text.h"

// The string; empty when the table has no such string (or it is empty).
CString LoadResourceString(HINSTANCE hInstance, UINT nID);
