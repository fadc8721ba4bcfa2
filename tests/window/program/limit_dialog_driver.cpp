// Driving the transfer-limit dialog.
#include "tests/window/program/limit_dialog_driver.h"

#include <gtest/gtest.h>

#include "tests/window/program/program_windows.h"

// Opens, moves and confirms the dialog through messages to the running program. The menu command
// is posted, since a sent one would not return while the modal dialog is open. Posted messages are
// handled later, so each step polls for its visible result before the next one relies on it.
HWND OpenLimitDialog(const CKelvaroProcess& program) {
    ::PostMessageW(program.MainWindow(), WM_COMMAND, MAKEWPARAM(kSetMaxChgTimeCommand, 0), 0);
    return WaitForProcessWindow(program.ProcessId(), kLimitCaption);
}

bool WaitUntilLimitDialogClosed(const CKelvaroProcess& program) {
    return WaitForNoProcessWindow(program.ProcessId(), kLimitCaption) &&
           WaitUntil([&] { return ::IsWindowEnabled(program.MainWindow()) != FALSE; });
}

LRESULT LimitSelection(HWND hDialog) {
    // Differs from LB_ERR (-1), the list's own answer when nothing is selected.
    LRESULT lSelected = -2;
    SendWithDeadline(::GetDlgItem(hDialog, kLimitList), LB_GETCURSEL, 0, 0, &lSelected);
    return lSelected;
}

void MoveLimitSelectionTo(HWND hDialog, int nLimit) {
    HWND hList = ::GetDlgItem(hDialog, kLimitList);
    const LRESULT lFrom = LimitSelection(hDialog);
    const bool bUp = nLimit < lFrom;
    // One key press per entry on the way: from 2 to 0 posts VK_UP twice, from 2 to 3 VK_DOWN once,
    // and an equal limit posts nothing.
    for (LRESULT i = lFrom; i != nLimit; i += bUp ? -1 : 1) PostKeyPress(hList, bUp ? VK_UP : VK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return LimitSelection(hDialog) == nLimit; }))
        << "selection " << LimitSelection(hDialog) << " instead of " << nLimit;
}

void ConfirmLimit(const CKelvaroProcess& program, int nLimit) {
    HWND hDialog = OpenLimitDialog(program);
    ASSERT_NE(hDialog, nullptr) << "the transfer-limit dialog did not open";
    MoveLimitSelectionTo(hDialog, nLimit);
    ClickButton(hDialog, IDOK);
    ASSERT_TRUE(WaitUntilLimitDialogClosed(program)) << "the transfer-limit dialog did not close";
}
