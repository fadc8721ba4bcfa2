// The main window's keyboard shortcuts in the modal loop: a shortcut typed
// into the main window runs its command handler (as the menu item would),
// a plain key still types, and a dialog open over the main window keeps its
// keys to itself.
#include <gtest/gtest.h>

#include "tests/window/library/library_test_ids.h"
#include "tests/window/library/scripted_dialog.h"

namespace {

void SetControlKey(bool bDown) {
    BYTE keys[256];
    ASSERT_TRUE(::GetKeyboardState(keys));
    keys[VK_CONTROL] = static_cast<BYTE>(bDown ? (keys[VK_CONTROL] | 0x80) : (keys[VK_CONTROL] & 0x7F));
    ASSERT_TRUE(::SetKeyboardState(keys));
}

std::string EditText(const CScriptedDialog& d) {
    char text[64] = {};
    ::GetWindowTextA(d.Item(IDC_TEST_EDIT), text, sizeof(text));
    return text;
}

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        theTestApp.ResetFailures();
        // Ctrl+O runs the test button's command, as a menu item would.
        ACCEL accel{FVIRTKEY | FCONTROL, 'O', IDC_TEST_BUTTON};
        m_hAccel = ::CreateAcceleratorTableW(&accel, 1);
        ASSERT_NE(m_hAccel, nullptr);
    }
    void TearDown() override {
        theTestApp.ResetFailures();
        if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
    }

    // Steps that press O in the dialog's edit box, with Ctrl held or not.
    // The posted key is handled before the next step runs; a character it
    // makes is posted behind that step, so one more step lets it arrive.
    static std::vector<CScriptedDialog::Step> PressO(bool bWithControl, std::string& edited) {
        return {
            [bWithControl](CScriptedDialog& d) {
                if (bWithControl) SetControlKey(true);
                d.PostKey(IDC_TEST_EDIT, 'O');
            },
            [](CScriptedDialog&) { SetControlKey(false); },
            [&edited](CScriptedDialog& d) {
                edited = EditText(d);
                d.EndDialog(IDOK);
            },
        };
    }

    HACCEL m_hAccel = nullptr;
};

TEST_F(ShortcutTest, ShortcutInTheMainWindowRunsTheCommandHandlerAndTypesNothing) {
    std::string edited = "?";
    CMainScriptedDialog dlg(PressO(true, edited));
    dlg.m_hAccelTable = m_hAccel;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nButtonClicks, 1) << "the shortcut's command reaches the handler of its menu item";
    EXPECT_EQ(edited, "");
}

TEST_F(ShortcutTest, TheKeyWithoutItsModifierStillTypes) {
    std::string edited;
    CMainScriptedDialog dlg(PressO(false, edited));
    dlg.m_hAccelTable = m_hAccel;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nButtonClicks, 0);
    EXPECT_EQ(edited, "o");
}

TEST_F(ShortcutTest, OnlyTheMainWindowsTableCounts) {
    std::string edited;
    CScriptedDialog notMain(PressO(true, edited));
    notMain.m_hAccelTable = m_hAccel;
    notMain.DoModal();
    EXPECT_EQ(notMain.m_nButtonClicks, 0) << "a dialog that is not the main window has no shortcuts";
}

TEST_F(ShortcutTest, ADialogOverTheMainWindowKeepsItsKeys) {
    std::string edited;
    CMainScriptedDialog outer({[&](CScriptedDialog& outerDlg) {
        CScriptedDialog inner(PressO(true, edited));
        inner.DoModal();
        EXPECT_EQ(inner.m_nButtonClicks, 0);
        outerDlg.EndDialog(IDOK);
    }});
    outer.m_hAccelTable = m_hAccel;
    outer.DoModal();
    EXPECT_EQ(outer.m_nButtonClicks, 0) << "the disabled main window takes no shortcut";
    EXPECT_EQ(edited, "") << "Ctrl+O types no character";
}

}  // namespace
