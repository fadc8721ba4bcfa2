// Ctrl+O in Kelvaro.exe, pressed on the keyboard as a user would: in the
// main window it opens the file dialog, as the open item's text promises;
// in a dialog open over the main window it does nothing.
#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/limit_dialog_driver.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace {

constexpr int kStart = IDC_START;

// Presses Ctrl+O on the keyboard while the window is in front: the keys go
// to its control with the focus.
void PressControlO(HWND hForeground) {
    ::SetForegroundWindow(hForeground);
    WaitUntil([&] { return ::GetForegroundWindow() == hForeground; }, 3000);
    INPUT keys[4] = {};
    const WORD order[4][2] = {{VK_CONTROL, 0}, {'O', 0}, {'O', KEYEVENTF_KEYUP}, {VK_CONTROL, KEYEVENTF_KEYUP}};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = order[i][0];
        keys[i].ki.dwFlags = order[i][1];
    }
    ::SendInput(4, keys, sizeof(INPUT));
}

class OpenShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(m_program.Start(strError)) << strError;
        m_hMain = m_program.MainWindow();
    }

    CKelvaroProcess m_program;
    HWND m_hMain = nullptr;
};

TEST_F(OpenShortcutTest, ControlOInTheMainWindowOpensTheFileDialog) {
    PressControlO(m_hMain);
    HWND hFileDialog = open_show::WaitForFileDialog(m_program, 10000);
    ASSERT_NE(hFileDialog, nullptr) << "no file dialog";
    EXPECT_EQ(::GetWindow(hFileDialog, GW_OWNER), m_hMain);
    EXPECT_TRUE(open_show::CancelFileDialog(m_program, hFileDialog));
    EXPECT_EQ(TextOf(m_hMain), L"Kelvaro") << "cancelled: nothing opened";
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"") << "the key typed nothing";
}

TEST_F(OpenShortcutTest, ControlOInADialogOverTheMainWindowDoesNothing) {
    HWND hDialog = OpenLimitDialog(m_program);
    ASSERT_NE(hDialog, nullptr);
    PressControlO(hDialog);
    EXPECT_EQ(open_show::WaitForFileDialog(m_program, 2000), nullptr) << "a file dialog opened";
    EXPECT_EQ(FindProcessWindow(m_program.ProcessId(), kLimitCaption), hDialog) << "the dialog stays open";
    ClickButton(hDialog, IDCANCEL);
    EXPECT_TRUE(WaitUntilLimitDialogClosed(m_program));
}

}  // namespace
