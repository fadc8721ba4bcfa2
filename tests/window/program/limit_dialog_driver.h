// Kelvaro.exe's transfer-limit dialog driven from outside as a user would:
// opened from the Settings menu, its list read and moved with the arrow
// keys, and confirmed. Every wait has a deadline.
#pragma once

#include <windows.h>

#include "res/resource.h"
#include "tests/window/program/kelvaro_process.h"

constexpr int kSetMaxChgTimeCommand = 32784;
constexpr int kLimitList = IDC_MAX_CHG_TIME_LIST;
constexpr const wchar_t* kLimitCaption = L"设置最大转车次数";

// Opens the dialog from the menu; null when it does not appear.
HWND OpenLimitDialog(const CKelvaroProcess& program);
// True when the dialog has gone and the main window takes input again.
bool WaitUntilLimitDialogClosed(const CKelvaroProcess& program);
// The index of the list's selected entry; negative when it cannot be read.
LRESULT LimitSelection(HWND hDialog);
// Moves the list's selection to an entry with the arrow keys.
void MoveLimitSelectionTo(HWND hDialog, int nLimit);
// Opens the dialog, selects the limit and presses OK; a failed step fails
// the test.
void ConfirmLimit(const CKelvaroProcess& program, int nLimit);
