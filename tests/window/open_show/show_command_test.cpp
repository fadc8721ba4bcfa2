// Show in the window over the five-route example network: the example's
// station-to-station rows at every transfer limit, and the dispatch's own
// cases (an unchanged query, empty texts, a misplaced marker, the pickers'
// prefix selection).
#include <gtest/gtest.h>

#include "tests/window/open_show/program_test.h"
#include "tests/window/program/limit_dialog_driver.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

const wchar_t kNoRoute[] = L"无法查到合适的路线！";

class ShowCommandTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(OpenDataFile(m_program, FixturePath("five_routes.txt")));
        ASSERT_EQ(WaitForLoadToSettle(m_program, 700), 10);
    }

    std::wstring Result() const { return TextOf(m_program.Control(kResult)); }
};

TEST_F(ShowCommandTest, ExampleRowsAtEveryTransferLimit) {
    struct Row {
        const wchar_t* start;
        const wchar_t* end;
        int nMinLimit;   // the lines below from this limit on, none under it
        const wchar_t* lines;
    };
    const Row rows[] = {
        {L"甲", L"乙", 0, L"1 路可直达\r\n"},
        {L"乙", L"丙", 0, L"5 路可直达\r\n2 路可直达\r\n"},
        {L"甲", L"丙", 1, L"1 路到 乙 转 5 路可达\r\n1 路到 乙 转 2 路可达\r\n"},
        {L"甲", L"丁", 2, L"1 路到 乙 转 5 路到 丙 再转 3 路可达\r\n1 路到 乙 转 2 路到 丙 再转 3 路可达\r\n"},
        {L"甲", L"戊", 3,
         L"1 路到 乙 转 5 路到 丙 转 3 路到 丁 再转 4 路可达\r\n1 路到 乙 转 2 路到 丙 转 3 路到 丁 再转 4 路可达\r\n"},
    };
    for (const int nLimit : {0, 1, 2, 3}) {
        ConfirmLimit(m_program, nLimit);
        for (const Row& row : rows) {
            EXPECT_EQ(Ask(m_program, row.start, row.end), nLimit >= row.nMinLimit ? row.lines : kNoRoute)
                << "limit " << nLimit << ", row " << (&row - rows);
        }
    }
}

// The result box is changed behind the program's back: only a query that
// runs again replaces what it shows.
TEST_F(ShowCommandTest, UnchangedQueryDoesNotRunAgain) {
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"1 路可直达\r\n");
    ASSERT_TRUE(SetTextOf(m_program.Control(kResult), L"mark"));
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"mark") << "same texts, same limit: no search";
    ConfirmLimit(m_program, 2);
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"1 路可直达\r\n") << "the limit dialog was confirmed";
    ASSERT_TRUE(SetTextOf(m_program.Control(kResult), L"mark"));
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"mark") << "the confirmation counts once";
    EXPECT_TRUE(::IsWindowEnabled(m_program.Control(kShow)));
    EXPECT_TRUE(::IsWindowEnabled(m_program.Control(kClear)));
}

TEST_F(ShowCommandTest, EmptyTextsAfterClearChangeNothing) {
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"1 路可直达\r\n");
    SendWithDeadline(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(kClear, BN_CLICKED),
                     reinterpret_cast<LPARAM>(m_program.Control(kClear)));
    EXPECT_EQ(Result(), L"");
    EXPECT_EQ(Ask(m_program, L"", L""), L"") << "no message for the unchanged empty query";
    EXPECT_EQ(Ask(m_program, L"甲", L""), L"请先输入起点、终点站名或线路！");
}

TEST_F(ShowCommandTest, MarkerNotFirstAnswersNoRoute) {
    EXPECT_EQ(Ask(m_program, L"甲$", L"乙"), kNoRoute);
    EXPECT_EQ(Ask(m_program, L"$1", L"乙$"), kNoRoute);
    // Only the first marker decides: "$1$" names the route "1$", which the
    // table does not hold.
    EXPECT_EQ(Ask(m_program, L"$1$", L"$2"), L"输入的线路号错误！");
}

// Into the pickers, the exchange selects the first entry that begins with
// the text, so the next Show reads that entry.
TEST_F(ShowCommandTest, PickerShowsTheFirstEntryBeginningWithItsText) {
    EXPECT_EQ(Ask(m_program, L"$", L"乙"), L"输入的线路号错误！");
    EXPECT_EQ(TextOf(m_program.PickerEdit(kStart)), L"$1");
    EXPECT_EQ(TextOf(m_program.PickerEdit(kEnd)), L"乙");
}

}  // namespace
}  // namespace open_show
