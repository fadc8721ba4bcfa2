// The dialog machinery of the class library in a real dialog: the modal
// loop and how it ends, message-map dispatch, the help key, default
// processing, exceptions at the dialog procedure, and centring.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/exceptions.h"
#include "framework/win32/modal_loop.h"
#include "framework/win32/standard_ids.h"
#include "framework/win32/window_placement.h"
#include "tests/window/library/library_test_ids.h"
#include "tests/window/library/scripted_dialog.h"

namespace {

// Opens real modal dialogs whose scripted steps act from inside the loop, and checks the results,
// counters and texts they leave once DoModal has returned. Input is posted or sent to the dialog
// as the system would deliver it, and a script without an EndDialog step relies on the behaviour
// under test to end the loop. Where an owner or main window matters, a CMainScriptedDialog opens a
// plain dialog from one of its steps, which nests a second loop in the first. The tests share one
// application object holding reports, failure state and main window, so the fixture resets it
// before and after each test. The last test opens no window and checks placement arithmetic alone.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { theTestApp.ResetFailures(); }
    void TearDown() override { theTestApp.ResetFailures(); }
};

// Posts instead of sending, so the handler runs from the modal loop after the current step has
// returned. The control's handle goes into lParam, as in a notification the control sends itself.
void PostCommand(CScriptedDialog& dlg, int nID, int nCode) {
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(dlg.Item(nID)));
}

// Steps that end the dialog once everything posted before has been handled.
CScriptedDialog::Step EndWith(int nResult) {
    // The result is captured by value because the step runs long after EndWith has returned.
    return [nResult](CScriptedDialog& dlg) { dlg.EndDialog(nResult); };
}

TEST_F(DialogTest, DoModalAnswersTheEndDialogResult) {
    CScriptedDialog dlg({EndWith(42)});
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_FALSE(dlg.m_bTimedOut);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "the dialog destroys its window before DoModal returns";
}

// The script never calls EndDialog, so IDABORT can only come from the loop meeting the quit
// message. The code 7 must survive in both places that report it, AfxQuitMessageSeen and
// ExitInstance.
TEST_F(DialogTest, QuitMessageEndsTheLoopAndKeepsItsExitCode) {
    CScriptedDialog dlg({[](CScriptedDialog&) { ::PostQuitMessage(7); }});
    EXPECT_EQ(dlg.DoModal(), IDABORT);
    int nExitCode = -1;
    ASSERT_TRUE(AfxQuitMessageSeen(&nExitCode));
    EXPECT_EQ(nExitCode, 7);
    EXPECT_EQ(theTestApp.ExitInstance(), 7);
    // A quit message still queued here would end the next dialog's loop at once, so the queue is
    // searched for WM_QUIT alone.
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the outermost loop must not leave the quit message behind";
}

TEST_F(DialogTest, QuitMessageInANestedDialogEndsEveryLoopAndReenablesTheOwner) {
    INT_PTR nInnerResult = 0;
    // Starts as TRUE, so the check below fails if the inner step never runs.
    BOOL bOwnerEnabledDuringInner = TRUE;
    HWND hInnerOwner = nullptr;
    CMainScriptedDialog outer({[&](CScriptedDialog& outerDlg) {
        // No parent is passed. The owner has to come from the application's main window, which is
        // the outer dialog while its DoModal runs.
        CScriptedDialog inner({[&](CScriptedDialog& innerDlg) {
            bOwnerEnabledDuringInner = ::IsWindowEnabled(outerDlg.m_hWnd);
            hInnerOwner = ::GetWindow(innerDlg.m_hWnd, GW_OWNER);
            ::PostQuitMessage(3);
        }});
        nInnerResult = inner.DoModal();
        EXPECT_TRUE(::IsWindowEnabled(outerDlg.m_hWnd)) << "the owner gets its input back";
    }});
    EXPECT_EQ(outer.DoModal(), IDABORT) << "the outer loop ends on the quit message the inner one passed on";
    EXPECT_EQ(nInnerResult, IDABORT);
    EXPECT_FALSE(bOwnerEnabledDuringInner) << "the main window is the owner and takes no input meanwhile";
    EXPECT_NE(hInnerOwner, nullptr);
    int nExitCode = -1;
    ASSERT_TRUE(AfxQuitMessageSeen(&nExitCode));
    EXPECT_EQ(nExitCode, 3);
}

// BN_CLICKED is 0, so of the three posted commands only the first may count. BM_CLICK makes the
// button send its own BN_CLICKED, which gives the second count. EndWith runs as a separate step so
// that the posted commands are handled before the dialog ends.
TEST_F(DialogTest, CommandsRunTheirHandlerOnlyWithNotificationCodeZero) {
    CScriptedDialog dlg({
        [](CScriptedDialog& d) {
            PostCommand(d, IDC_TEST_BUTTON, BN_CLICKED);
            PostCommand(d, IDC_TEST_BUTTON, BN_SETFOCUS);
            PostCommand(d, IDC_TEST_BUTTON, 1);
            ::SendMessageA(d.Item(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
        },
        EndWith(IDCANCEL),
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nButtonClicks, 2) << "the posted click and the button's own click";
}

// Neither script ends its dialog, so the result shows that the command itself did. The edit text
// is set in the control only, and m_strEdit can receive it only through the exchange.
TEST_F(DialogTest, BaseMapHandlesOkWithDataExchangeAndCancel) {
    CScriptedDialog ok({[](CScriptedDialog& d) {
        ::SetWindowTextA(d.Item(IDC_TEST_EDIT), "已读取");
        PostCommand(d, IDOK, BN_CLICKED);
    }});
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(ok.m_nOnOKCalls, 1) << "the base map calls the virtual OnOK";
    EXPECT_EQ(ok.m_strEdit, "已读取") << "OnOK reads the controls before it ends";

    CScriptedDialog cancel({[](CScriptedDialog& d) { PostCommand(d, IDCANCEL, BN_CLICKED); }});
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
}

// The key goes to the edit control, not to the dialog, so the loop has to turn it into a cancel.
// Otherwise the deadline timer would end the dialog and set m_bTimedOut.
TEST_F(DialogTest, EscapeInAControlIsCancel) {
    CScriptedDialog dlg({[](CScriptedDialog& d) { d.PostKey(IDC_TEST_EDIT, VK_ESCAPE); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bTimedOut);
}

TEST_F(DialogTest, SystemCloseGoesThroughTheHandlerAndTheDefaultToCancel) {
    CScriptedDialog dlg({[](CScriptedDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "default processing turns closing into IDCANCEL";
    EXPECT_EQ(dlg.m_nSysCommands, 1) << "the handler ran once; its Default() did not run it again";
}

struct HelpKeyCase {
    const char* name;
    int nModifierKey;   // held while F1 is pressed; 0 for none
    int nExpectedHelpCommands;
};

class HelpKeyTest : public DialogTest, public ::testing::WithParamInterface<HelpKeyCase> {};

// F1 in a dialog opened over the main window reaches the main window as
// ID_HELP; the dialog with the focus stays open.
TEST_P(HelpKeyTest, F1InAnyDialogIsHelpForTheMainWindow) {
    const HelpKeyCase& param = GetParam();
    bool bInnerStillOpenAfterKey = false;
    CMainScriptedDialog outer({[&](CScriptedDialog& outerDlg) {
        CScriptedDialog inner({
            [&](CScriptedDialog& d) {
                // Posted key messages leave the thread's keyboard state alone, so the modifier is
                // marked as held by hand. The high bit of a key's byte means that it is down.
                BYTE keys[256];
                ASSERT_TRUE(::GetKeyboardState(keys));
                if (param.nModifierKey) keys[param.nModifierKey] |= 0x80;
                ASSERT_TRUE(::SetKeyboardState(keys));
                d.PostKey(IDC_TEST_EDIT, VK_F1);
            },
            [&](CScriptedDialog& d) {
                // Released in a step of its own, because the posted F1 must be handled while the
                // modifier still counts as down. The state belongs to the thread and would leak
                // into later tests. Masking with 0x7F clears the down bit and keeps the toggle
                // bit.
                BYTE keys[256];
                ASSERT_TRUE(::GetKeyboardState(keys));
                if (param.nModifierKey) keys[param.nModifierKey] &= 0x7F;
                ASSERT_TRUE(::SetKeyboardState(keys));
                bInnerStillOpenAfterKey = d.m_hWnd != nullptr;
                d.EndDialog(IDOK);
            },
        });
        inner.DoModal();
        EXPECT_EQ(inner.m_nHelpCommands, 0) << "help goes to the main window only";
        outerDlg.EndDialog(IDOK);
    }});
    outer.DoModal();
    EXPECT_TRUE(bInnerStillOpenAfterKey);
    EXPECT_EQ(outer.m_nHelpCommands, param.nExpectedHelpCommands);
}

// F1 alone must give one help command, and with Shift or Ctrl held it must give none. The case's
// name becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Modifiers, HelpKeyTest,
                         ::testing::Values(HelpKeyCase{"F1", 0, 1}, HelpKeyCase{"ShiftF1", VK_SHIFT, 0},
                                           HelpKeyCase{"CtrlF1", VK_CONTROL, 0}),
                         [](const ::testing::TestParamInfo<HelpKeyCase>& info) { return info.param.name; });

TEST_F(DialogTest, SystemHelpRequestIsHelpForTheMainWindow) {
    CMainScriptedDialog outer({[&](CScriptedDialog& outerDlg) {
        CScriptedDialog inner({[](CScriptedDialog& d) {
            // The message is sent, not posted, so it has been processed when the call returns and
            // the same step can end the dialog.
            HELPINFO info{};
            info.cbSize = sizeof(info);
            info.iContextType = HELPINFO_WINDOW;
            info.hItemHandle = d.Item(IDC_TEST_EDIT);
            ::SendMessageA(d.m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            d.EndDialog(IDOK);
        }});
        inner.DoModal();
        outerDlg.EndDialog(IDOK);
    }});
    outer.DoModal();
    EXPECT_EQ(outer.m_nHelpCommands, 1);
}

TEST_F(DialogTest, ExceptionInAHandlerIsReportedAndEndsTheProgramInOrder) {
    struct Case {
        std::function<void()> pfnThrow;
        const char* pszExpectedText;
    };
    const Case cases[] = {
        {[] { throw CMemoryException(); }, "内存不足"},
        {[] { throw CInvalidArgException(); }, "invalid argument"},
        {[] { throw std::runtime_error("broken"); }, "broken"},
    };
    for (const Case& c : cases) {
        // Without a reset for each case, the reports would add up and the check for exactly one
        // would fail from the second case on.
        theTestApp.ResetFailures();
        // The exception leaves the step inside a message handler, so it has to be caught before it
        // reaches the system's code that called the dialog procedure.
        CMainScriptedDialog dlg({[&](CScriptedDialog&) { c.pfnThrow(); }});
        EXPECT_EQ(dlg.DoModal(), IDABORT) << "the failure posts the quit message";
        ASSERT_EQ(theTestApp.m_reports.size(), 1u);
        EXPECT_NE(theTestApp.m_reports[0].find(c.pszExpectedText), std::string::npos) << theTestApp.m_reports[0];
        EXPECT_EQ(theTestApp.ExitInstance(), EXIT_FAILURE);
    }
}

TEST_F(DialogTest, DialogOpensCentredOnTheWorkAreaOrOverItsOwner) {
    RECT rcOuter{}, rcInner{}, rcWork{};
    CMainScriptedDialog outer({[&](CScriptedDialog& outerDlg) {
        ::GetWindowRect(outerDlg.m_hWnd, &rcOuter);
        // The outer rectangle has been read by now, so the move below does not disturb the check
        // of its opening position.
        rcWork = WorkAreaNear(outerDlg.m_hWnd);
        // Moved off-centre first, so centring over it differs from centring
        // on the screen.
        ::SetWindowPos(outerDlg.m_hWnd, nullptr, rcWork.left + 10, rcWork.top + 10, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER);
        CScriptedDialog inner({[&](CScriptedDialog& d) {
            ::GetWindowRect(d.m_hWnd, &rcInner);
            d.EndDialog(IDOK);
        }});
        inner.DoModal();
        outerDlg.EndDialog(IDOK);
    }});
    outer.DoModal();
    // Halving in whole pixels can drop half a pixel on either side, hence the tolerance of 1
    // below.
    const auto centre = [](LONG a, LONG b) { return (a + b) / 2; };
    EXPECT_NEAR(centre(rcOuter.left, rcOuter.right), centre(rcWork.left, rcWork.right), 1);
    EXPECT_NEAR(centre(rcOuter.top, rcOuter.bottom), centre(rcWork.top, rcWork.bottom), 1);
    // The inner dialog is the same size as the outer one: centred over it, it
    // covers it exactly.
    const LONG nWidth = rcOuter.right - rcOuter.left;
    EXPECT_EQ(rcInner.left, rcWork.left + 10);
    EXPECT_EQ(rcInner.top, rcWork.top + 10);
    EXPECT_EQ(rcInner.right - rcInner.left, nWidth);
}

// Over the owner, x is 100 + (400 - 200) / 2 = 200. For the odd size, (400 - 201) / 2 gives 99.
// Near the right edge, centring gives 850 + (150 - 200) / 2 = 825, which is pulled back to 1000 -
// 200 = 800. A window 1200 wide would be pulled to -200 that way, so the left edge must win and x
// is 0.
TEST(CenteredTopLeftTest, CentresAndKeepsTheWindowInsideTheWorkArea) {
    const RECT rcWork{0, 0, 1000, 800};
    struct Case {
        const char* what;
        RECT rcWindow;
        RECT rcOver;
        POINT expected;
    };
    const Case cases[] = {
        {"centred over the work area", {0, 0, 200, 100}, rcWork, {400, 350}},
        {"centred over an owner", {0, 0, 200, 100}, {100, 100, 500, 300}, {200, 150}},
        {"odd remainder rounds toward the start", {0, 0, 201, 101}, {0, 0, 400, 200}, {99, 49}},
        {"pushed back from the right and bottom", {0, 0, 200, 100}, {850, 750, 1000, 800}, {800, 700}},
        {"pushed back from the left and top", {0, 0, 200, 100}, {-300, -300, -100, -100}, {0, 0}},
        {"larger than the work area keeps its top-left visible", {0, 0, 1200, 900}, rcWork, {0, 0}},
    };
    for (const Case& c : cases) {
        const POINT pt = CenteredTopLeft(c.rcWindow, c.rcOver, rcWork);
        EXPECT_EQ(pt.x, c.expected.x) << c.what;
        EXPECT_EQ(pt.y, c.expected.y) << c.what;
    }
}

}  // namespace
