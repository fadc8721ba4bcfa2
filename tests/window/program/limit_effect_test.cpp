// The transfer limit as Show sees it, on the example network of
// tests/fixtures/five_routes.txt: a limit confirmed in its dialog changes the
// answers to the station queries, and every OK, also with the same value,
// makes the next Show search again, while a dismissed dialog does not.
#include <gtest/gtest.h>

#include <functional>

#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/limit_dialog_driver.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace {

const wchar_t kNoRoute[] = L"无法查到合适的路线！";
// What a search never writes: seen after Show, it proves no search ran.
const wchar_t kStaleResult[] = L"上一次的结果";

class LimitEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(m_program.Start(strError)) << strError;
        ASSERT_TRUE(open_show::OpenDataFile(m_program, open_show::FixturePath("five_routes.txt")));
        // Ten entries: five routes and five stations.
        ASSERT_EQ(open_show::WaitForLoadToSettle(m_program), 10);
    }

    // Show with the pickers as they are; answers the result box's text.
    std::wstring PressShow() {
        // A sent click returns once Show's handler has run.
        SendWithDeadline(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(open_show::kShow, BN_CLICKED),
                         reinterpret_cast<LPARAM>(m_program.Control(open_show::kShow)));
        EXPECT_TRUE(open_show::WaitForShowEnabled(m_program));
        return TextOf(m_program.Control(open_show::kResult));
    }

    void PutStaleResult() { ASSERT_TRUE(SetTextOf(m_program.Control(open_show::kResult), kStaleResult)); }

    CKelvaroProcess m_program;
};

TEST_F(LimitEffectTest, TheConfirmedLimitBoundsTheChangesOfTheStationAnswers) {
    const struct {
        int nLimit;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* answer;
    } cases[] = {
        {0, L"甲", L"丙", kNoRoute},
        {1, L"甲", L"丙", L"1 路到 乙 转 5 路可达\r\n1 路到 乙 转 2 路可达\r\n"},
        {1, L"甲", L"丁", kNoRoute},
        {2, L"甲", L"丁", L"1 路到 乙 转 5 路到 丙 再转 3 路可达\r\n1 路到 乙 转 2 路到 丙 再转 3 路可达\r\n"},
        {2, L"甲", L"戊", kNoRoute},
        {3, L"甲", L"戊",
         L"1 路到 乙 转 5 路到 丙 转 3 路到 丁 再转 4 路可达\r\n1 路到 乙 转 2 路到 丙 转 3 路到 丁 再转 4 路可达\r\n"},
        {0, L"甲", L"乙", L"1 路可直达\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "limit " << c.nLimit);
        ASSERT_NO_FATAL_FAILURE(ConfirmLimit(m_program, c.nLimit));
        EXPECT_EQ(open_show::Ask(m_program, c.start, c.end), c.answer);
    }
}

TEST_F(LimitEffectTest, OkWithTheSameLimitMakesShowSearchAgain) {
    const std::wstring answer = open_show::Ask(m_program, L"甲", L"丙");
    ASSERT_NE(answer, kNoRoute);
    PutStaleResult();
    EXPECT_EQ(PressShow(), kStaleResult) << "nothing changed, so nothing was searched";

    ASSERT_NO_FATAL_FAILURE(ConfirmLimit(m_program, 2));
    EXPECT_EQ(PressShow(), answer) << "an OK searches again";
    PutStaleResult();
    EXPECT_EQ(PressShow(), kStaleResult) << "Show took the change back";
}

TEST_F(LimitEffectTest, ADismissedDialogDoesNotMakeShowSearchAgain) {
    const struct {
        const char* name;
        std::function<void(HWND hDialog)> dismiss;
    } ways[] = {
        {"Cancel", [](HWND hDialog) { ClickButton(hDialog, IDCANCEL); }},
        {"Esc", [](HWND hDialog) { PostKeyPress(::GetDlgItem(hDialog, kLimitList), VK_ESCAPE); }},
        {"CloseBox", [](HWND hDialog) { ::PostMessageW(hDialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    ASSERT_NE(open_show::Ask(m_program, L"甲", L"丙"), kNoRoute);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        PutStaleResult();
        HWND hDialog = OpenLimitDialog(m_program);
        ASSERT_NE(hDialog, nullptr);
        MoveLimitSelectionTo(hDialog, 0);
        way.dismiss(hDialog);
        ASSERT_TRUE(WaitUntilLimitDialogClosed(m_program));
        EXPECT_EQ(PressShow(), kStaleResult);
    }
}

}  // namespace
