// Data exchange against the real controls: the combo box's prefix
// selection, whole texts both ways, and control objects attached once.
#include <gtest/gtest.h>

#include <string>

#include "framework/win32/api/window_text.h"
#include "tests/window/library/library_test_ids.h"
#include "tests/window/library/scripted_dialog.h"

namespace {

const char* const kEntries[] = {"人民广场", "$12", "abc", "abd", "人民路", "火车站"};

struct IntoComboCase {
    const char* member;
    const char* expectedEdit;
    bool expectSelection;
};

// Into the control: the first list entry that begins with the text (letter
// case ignored) is selected and shown; only when none does, the text itself.
TEST(DataExchangeTest, IntoComboSelectsTheFirstEntryBeginningWithTheText) {
    const IntoComboCase cases[] = {
        {"ab", "abc", true},
        {"AB", "abc", true},
        {"abd", "abd", true},
        {"$1", "$12", true},
        {"人民广", "人民广场", true},
        {"人民路", "人民路", true},
        {"火车站前", "火车站前", false},
        {"x", "x", false},
        {"abcd", "abcd", false},
        {"", "", false},
    };
    CScriptedDialog dlg({[&](CScriptedDialog& d) {
        for (const char* entry : kEntries) ASSERT_GE(d.m_combo.AddString(entry), 0);
        for (const IntoComboCase& c : cases) {
            d.m_combo.SetCurSel(-1);
            ::SetWindowTextA(d.m_combo.m_hWnd, "zzz");
            d.m_strCombo = c.member;
            d.UpdateData(FALSE);
            EXPECT_EQ(ReadWindowText(d.m_combo.m_hWnd), c.expectedEdit) << "member \"" << c.member << '"';
            EXPECT_EQ(d.m_combo.GetCurSel() != CB_ERR, c.expectSelection) << "member \"" << c.member << '"';
            EXPECT_EQ(d.m_strCombo, c.member) << "exchanging into the controls leaves the member alone";
        }
        d.EndDialog(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_bTimedOut);
}

// The controls are given their texts as the user's typing gives them, in
// UTF-16, so this holds whatever the system's code page is.
TEST(DataExchangeTest, OutOfControlsReadsWholeTexts) {
    // Longer than any fixed buffer a reader might use, with Chinese text.
    std::string longText;
    std::wstring longWide;
    while (longText.size() < 20000) {
        longText += "第一行 abc\r\n";
        longWide += L"第一行 abc\r\n";
    }
    CScriptedDialog dlg({[&](CScriptedDialog& d) {
        d.m_combo.AddString("abc");
        ::SetWindowTextW(d.m_combo.m_hWnd, L"ab 人民");
        ::SendMessageW(d.Item(IDC_TEST_EDIT), EM_SETLIMITTEXT, 0, 0);
        ::SetWindowTextW(d.Item(IDC_TEST_EDIT), longWide.c_str());
        d.UpdateData(TRUE);
        EXPECT_EQ(d.m_strCombo, "ab 人民") << "the typed text, not the entry it begins";
        EXPECT_EQ(d.m_strEdit.Bytes(), longText);

        d.m_strEdit = "结果\r\n第二行";
        d.UpdateData(FALSE);
        EXPECT_EQ(ReadWindowText(d.Item(IDC_TEST_EDIT)), "结果\r\n第二行");
        d.EndDialog(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
}

TEST(DataExchangeTest, ControlIsAttachedOnceAndLetGoWithTheDialog) {
    HWND hAttachedAtInit = nullptr;
    CScriptedDialog dlg({[&](CScriptedDialog& d) {
        hAttachedAtInit = d.m_combo.m_hWnd;
        EXPECT_EQ(hAttachedAtInit, d.Item(IDC_TEST_COMBO)) << "the initial exchange attached it";
        d.UpdateData(TRUE);
        d.UpdateData(FALSE);
        EXPECT_EQ(d.m_combo.m_hWnd, hAttachedAtInit);
        d.EndDialog(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(hAttachedAtInit, nullptr);
    EXPECT_EQ(dlg.m_combo.m_hWnd, nullptr) << "no handle of a destroyed control stays behind";
}

TEST(DataExchangeTest, DialogItemObjectsStandForTheirControls) {
    CScriptedDialog dlg({[](CScriptedDialog& d) {
        CWnd* pEdit = d.GetDlgItem(IDC_TEST_EDIT);
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->m_hWnd, d.Item(IDC_TEST_EDIT));
        EXPECT_EQ(d.GetDlgItem(IDC_TEST_EDIT), pEdit) << "one object per control";
        EXPECT_EQ(d.GetDlgItem(4711), nullptr);
        pEdit->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"经由对象"));
        CString strText;
        pEdit->GetWindowText(strText);
        EXPECT_EQ(strText, "经由对象");
        d.EndDialog(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
