// Kelvaro's other windows as the window tests see them: its dialogs and
// message boxes found by caption among the process's top-level windows, the
// texts and lists in them, and their pictures. Every wait has a deadline.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/window/program/png_writer.h"

// The first visible top-level window, of any process, for which the test
// holds; null when there is none.
HWND FindVisibleTopLevelWindow(const std::function<bool(HWND hWnd)>& matches);

// The visible top-level window of the process with exactly this caption;
// null when there is none (now, or at the deadline).
HWND FindProcessWindow(DWORD dwProcessId, const std::wstring& caption);
HWND WaitForProcessWindow(DWORD dwProcessId, const std::wstring& caption, DWORD dwTimeoutMs = 5000);
// True when no such window is there, or none is left at the deadline.
bool WaitForNoProcessWindow(DWORD dwProcessId, const std::wstring& caption, DWORD dwTimeoutMs = 5000);

// The texts of a window's static controls, in child order; a message box's
// text is one of them.
std::vector<std::wstring> StaticTexts(HWND hWnd);
// The entries of a list box, in list order.
std::vector<std::wstring> ListBoxItems(HWND hList);

// Clicks a push button of a dialog or message box, as the mouse would.
void ClickButton(HWND hDialog, int nID);

// The popup menu of the process that is showing; null when none is.
HWND FindShownMenu(DWORD dwProcessId);

// The window as the screen shows it, frame included, taken at once; false
// when the system refuses the copy.
bool CaptureWindow(HWND hWnd, CRgbImage& image);
// The window as the screen shows it, written as OUTPUT_DIR/NAME.png once it
// has had time to paint; answers the path, empty when that failed.
std::string SaveScreenshot(HWND hWnd, const std::string& name);
// How many pixels of the window are a strong red: in a message box, only
// the error icon is red (the warning is yellow, the information blue).
int RedPixelCount(HWND hWnd);
