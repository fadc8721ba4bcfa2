// The transfer-limit dialog of Kelvaro.exe, opened from the Settings menu and
// driven as a user would: the list it shows, the ways to confirm a limit and
// the ways to leave it unchanged, and a picture of it.
#include <gtest/gtest.h>

#include <functional>

#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/limit_dialog_driver.h"
#include "tests/window/program/program_windows.h"

namespace {

// Double-clicks an entry where the list shows it, scrolled into view.
void DoubleClickEntry(HWND hDialog, int nIndex) {
    HWND hList = ::GetDlgItem(hDialog, kLimitList);
    LRESULT lTop = 0, lHeight = 0;
    // A list whose entries all fit does not scroll, so the entry may not end up on top; the real
    // top index is asked next and used for the click position.
    ASSERT_TRUE(SendWithDeadline(hList, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex), 0));
    ASSERT_TRUE(SendWithDeadline(hList, LB_GETTOPINDEX, 0, 0, &lTop));
    ASSERT_TRUE(SendWithDeadline(hList, LB_GETITEMHEIGHT, 0, 0, &lHeight));
    // The middle of the entry's row in the list's client coordinates: entry 1 with top index 0 and
    // a row height of 16 gives y = 1 * 16 + 8 = 24.
    const LPARAM lPoint = MAKELPARAM(5, static_cast<int>((nIndex - lTop) * lHeight + lHeight / 2));
    ::PostMessageW(hList, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageW(hList, WM_LBUTTONUP, 0, lPoint);
    ::PostMessageW(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, lPoint);
    ::PostMessageW(hList, WM_LBUTTONUP, 0, lPoint);
}

// Each test gets a program of its own, so a limit confirmed in one test cannot reach another.
class LimitDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(m_program.Start(strError)) << strError;
        m_hMain = m_program.MainWindow();
    }

    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    HWND OpenLimitDialog() { return ::OpenLimitDialog(m_program); }
    bool WaitUntilClosed() { return WaitUntilLimitDialogClosed(m_program); }

    // The limit the dialog shows when it opens next: the one the program
    // holds.
    LRESULT LimitShownOnNextOpening() {
        HWND hDialog = OpenLimitDialog();
        // -3 and -4 cannot be list indexes and differ from the negative values of LimitSelection,
        // so a failed comparison shows which step went wrong.
        if (hDialog == nullptr) return -3;
        // Read while the dialog exists; Cancel then closes it without confirming anything, so that
        // looking does not alter the limit.
        const LRESULT lSelected = LimitSelection(hDialog);
        ClickButton(hDialog, IDCANCEL);
        return WaitUntilClosed() ? lSelected : -4;
    }

    CKelvaroProcess m_program;
    HWND m_hMain = nullptr;
};

TEST_F(LimitDialogTest, FirstOpeningListsZeroToThreeWithTwoSelectedOverTheDisabledMainWindow) {
    HWND hDialog = OpenLimitDialog();
    ASSERT_NE(hDialog, nullptr);
    EXPECT_EQ(::GetWindow(hDialog, GW_OWNER), m_hMain);
    EXPECT_FALSE(::IsWindowEnabled(m_hMain)) << "modal over the main window";
    const std::vector<std::wstring> expected = {L"0", L"1", L"2", L"3"};
    EXPECT_EQ(ListBoxItems(::GetDlgItem(hDialog, kLimitList)), expected);
    EXPECT_EQ(LimitSelection(hDialog), 2);

    // Taken before Cancel, while the window is still on the screen.
    const std::string strPath = SaveScreenshot(hDialog, "kelvaro-limit-dialog");
    EXPECT_FALSE(strPath.empty());
    ::testing::Test::RecordProperty("screenshot", strPath);

    ClickButton(hDialog, IDCANCEL);
    EXPECT_TRUE(WaitUntilClosed());
}

// The name becomes part of the test's name, so it must be unique in its suite and hold only
// letters and digits.
struct ConfirmCase {
    const char* name;
    int nLimit;
    // Selects nLimit and confirms it in its own way.
    std::function<void(HWND hDialog, int nLimit)> confirm;
};

class LimitConfirmTest : public LimitDialogTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(LimitConfirmTest, TheConfirmedLimitIsSelectedAtTheNextOpening) {
    HWND hDialog = OpenLimitDialog();
    ASSERT_NE(hDialog, nullptr);
    // A fatal assertion inside the callback returns from the callback alone; the test then still
    // goes on to the wait below.
    GetParam().confirm(hDialog, GetParam().nLimit);
    ASSERT_TRUE(WaitUntilClosed()) << "the dialog is still open";
    EXPECT_EQ(LimitShownOnNextOpening(), GetParam().nLimit);
}

// The limits 0, 3 and 1 all differ from the default 2, so a confirmation that had no effect would
// show up as 2.
INSTANTIATE_TEST_SUITE_P(
    Ways, LimitConfirmTest,
    ::testing::Values(
        ConfirmCase{"ArrowKeysAndOk", 0,
                    [](HWND hDialog, int nLimit) {
                        MoveLimitSelectionTo(hDialog, nLimit);
                        ClickButton(hDialog, IDOK);
                    }},
        ConfirmCase{"EnterInTheList", 3,
                    [](HWND hDialog, int nLimit) {
                        MoveLimitSelectionTo(hDialog, nLimit);
                        PostKeyPress(::GetDlgItem(hDialog, kLimitList), VK_RETURN);
                    }},
        // A double click only selects: the dialog stays open until OK.
        ConfirmCase{"DoubleClickThenOk", 1,
                    [](HWND hDialog, int nLimit) {
                        // The expected outcome is that nothing closes, which leaves no condition
                        // to wait for; the pause gives the posted clicks time to be handled before
                        // the dialog is checked.
                        DoubleClickEntry(hDialog, nLimit);
                        ::Sleep(500);
                        ASSERT_TRUE(::IsWindowVisible(hDialog)) << "a double click closed the dialog";
                        EXPECT_EQ(LimitSelection(hDialog), nLimit);
                        ClickButton(hDialog, IDOK);
                    }}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

// Takes no limit, unlike ConfirmCase: the test itself moves the selection before calling dismiss.
struct DismissCase {
    const char* name;
    std::function<void(HWND hDialog)> dismiss;
};

class LimitDismissTest : public LimitDialogTest, public ::testing::WithParamInterface<DismissCase> {};

// A limit other than the default is confirmed first, so that a dismissed
// dialog is seen to keep it rather than to fall back to 2.
TEST_P(LimitDismissTest, ChangingTheSelectionAndLeavingChangesNothing) {
    // An assertion that fails in ConfirmLimit only returns from that function; the wrapper ends
    // this test too.
    ASSERT_NO_FATAL_FAILURE(ConfirmLimit(m_program, 1));
    HWND hDialog = OpenLimitDialog();
    ASSERT_NE(hDialog, nullptr);
    // Three different values keep the outcomes apart: 1 is the confirmed limit, 3 the abandoned
    // selection and 2 the default.
    MoveLimitSelectionTo(hDialog, 3);
    GetParam().dismiss(hDialog);
    ASSERT_TRUE(WaitUntilClosed()) << "the dialog is still open";
    EXPECT_EQ(LimitShownOnNextOpening(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LimitDismissTest,
    ::testing::Values(
        DismissCase{"CancelButton", [](HWND hDialog) { ClickButton(hDialog, IDCANCEL); }},
        DismissCase{"EscInTheList", [](HWND hDialog) { PostKeyPress(::GetDlgItem(hDialog, kLimitList), VK_ESCAPE); }},
        DismissCase{"CloseBox", [](HWND hDialog) { ::PostMessageW(hDialog, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const ::testing::TestParamInfo<DismissCase>& info) { return info.param.name; });

// The first program still runs and holds 0 when the second starts, so a limit shared between
// processes, or saved when confirmed, would be seen in the second one's dialog.
TEST_F(LimitDialogTest, EveryRunStartsWithTheDefault) {
    ASSERT_NO_FATAL_FAILURE(ConfirmLimit(m_program, 0));
    EXPECT_EQ(LimitShownOnNextOpening(), 0);
    CKelvaroProcess second;
    std::string strError;
    ASSERT_TRUE(second.Start(strError)) << strError;
    ::PostMessageW(second.MainWindow(), WM_COMMAND, MAKEWPARAM(kSetMaxChgTimeCommand, 0), 0);
    // The fixture's helpers are bound to m_program, so the second program is driven directly, and
    // its process id keeps the search to its own windows.
    HWND hDialog = WaitForProcessWindow(second.ProcessId(), kLimitCaption);
    ASSERT_NE(hDialog, nullptr);
    EXPECT_EQ(LimitSelection(hDialog), 2);
    // No wait for the dialog to close: the destructor of second ends that program when the test
    // returns.
    ClickButton(hDialog, IDCANCEL);
}

}  // namespace
