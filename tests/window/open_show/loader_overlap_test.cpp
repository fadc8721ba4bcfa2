// What a user may do while a large file is still loading, in the window:
// Show answers from the routes loaded so far, and from the whole table once
// the load has ended; a second open leaves only the second file's table;
// Exit ends the process with code 0; and the plain cycle of open, query,
// open another file, exit ends with code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

// Large enough that its load in the window takes seconds, so every action
// below lands in the middle of it (each test checks that it did).
constexpr int kLargeLines = 100000;
// Entries in the start picker that show the load is well under way.
constexpr int kUnderWay = 3000;
const wchar_t kNoRoute[] = L"无法查到合适的路线！";

// Opens the large file and returns once part of it is in the pickers.
void OpenFileAndWaitUntilUnderWay(const CKelvaroProcess& program, const std::string& path) {
    ASSERT_TRUE(OpenDataFile(program, path));
    ASSERT_TRUE(WaitUntil([&] { return PickerCount(program, kStart) >= kUnderWay; }, 60000))
        << "entries: " << PickerCount(program, kStart);
}

// The load has not ended yet: the overlap really happened.
void ExpectStillLoading(const CKelvaroProcess& program, const char* when) {
    EXPECT_LT(PickerCount(program, kStart), LargeNetworkEntryCount(kLargeLines))
        << "the load had ended " << when << "; the test file is too small for this machine";
}

// The large file, written once for all the tests.
const std::string& LargeFilePath() {
    static const std::string path = WriteTestFile("large_network.txt", LargeNetworkBytes("A", kLargeLines));
    return path;
}

using LoaderOverlapTest = RunningProgramTest;

std::wstring Station(int nIndex) { return L"A:S" + std::to_wstring(nIndex); }
std::wstring DirectLine(int nRoute) { return L"A" + std::to_wstring(nRoute) + L" 路可直达\r\n"; }

// Each query answers from whatever part of the table is loaded: the route
// that joins two neighbouring stations, or nothing yet; never anything else.
TEST_F(LoaderOverlapTest, ShowDuringTheLoadAnswersFromTheRoutesLoadedSoFar) {
    OpenFileAndWaitUntilUnderWay(m_program, LargeFilePath());
    EXPECT_EQ(Ask(m_program, Station(0), Station(1)), DirectLine(0));
    ExpectStillLoading(m_program, "before the first query was answered");

    const int nLast = kLargeLines - 1;
    int nQueries = 0;
    while (PickerCount(m_program, kStart) < LargeNetworkEntryCount(kLargeLines) && nQueries < 25) {
        const int nRoute = (nQueries * 7919) % kLargeLines;
        const std::wstring answer = Ask(m_program, Station(nRoute), Station(nRoute + 1));
        EXPECT_TRUE(answer == DirectLine(nRoute) || answer == kNoRoute) << "route " << nRoute;
        ++nQueries;
    }
    EXPECT_GT(nQueries, 0) << "no query ran during the load";
    std::printf("%d queries during the load\n", nQueries);
    EXPECT_EQ(WaitForLoadToSettle(m_program), LargeNetworkEntryCount(kLargeLines));
    EXPECT_EQ(Ask(m_program, Station(nLast), Station(nLast + 1)), DirectLine(nLast)) << "the whole file loaded";
}

// An answer given during the load is not the last word: once the load has
// ended, Show with the same texts searches the whole table again.
TEST_F(LoaderOverlapTest, ShowAfterTheLoadEndsAnswersTheSameTextsAgainFromTheWholeTable) {
    OpenFileAndWaitUntilUnderWay(m_program, LargeFilePath());
    const int nLast = kLargeLines - 1;
    EXPECT_EQ(Ask(m_program, Station(nLast), Station(nLast + 1)), kNoRoute) << "the last route is not loaded yet";
    ExpectStillLoading(m_program, "before the query was answered");

    EXPECT_EQ(WaitForLoadToSettle(m_program), LargeNetworkEntryCount(kLargeLines));
    EXPECT_EQ(Ask(m_program, Station(nLast), Station(nLast + 1)), DirectLine(nLast)) << "the same texts, asked again";
}

TEST_F(LoaderOverlapTest, SecondOpenDuringTheLoadLeavesOnlyTheSecondFile) {
    OpenFileAndWaitUntilUnderWay(m_program, LargeFilePath());
    HWND hFileDialog = ShowFileDialog(m_program);
    ASSERT_NE(hFileDialog, nullptr);
    ExpectStillLoading(m_program, "before the second file was chosen");
    ASSERT_TRUE(ConfirmFileDialog(m_program, hFileDialog, FixturePath("five_routes.txt")));

    EXPECT_EQ(WaitForLoadToSettle(m_program), 10);
    std::vector<std::wstring> entries = PickerEntries(m_program, kStart);
    std::sort(entries.begin(), entries.end());
    std::vector<std::wstring> expected = FiveRouteEntries();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected) << "no entry of the first file";
    EXPECT_EQ(PickerCount(m_program, kEnd), 10);
    EXPECT_EQ(TextOf(m_program.MainWindow()), L"Kelvaro five_routes");
    EXPECT_EQ(Ask(m_program, Station(0), Station(1)), kNoRoute) << "no route of the first file";
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"1 路可直达\r\n");
}

// The menu item, Esc (the dialog's cancel command) and the close box.
TEST(LoaderExitTest, ExitDuringTheLoadEndsWithCodeZero) {
    struct Way {
        const char* name;
        UINT nMessage;
        WPARAM wParam;
    };
    const Way ways[] = {
        {"Exit menu item", WM_COMMAND, MAKEWPARAM(kExitCommand, 0)},
        {"Esc", WM_COMMAND, MAKEWPARAM(IDCANCEL, 0)},
        {"close box", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CKelvaroProcess program;
        std::string strError;
        ASSERT_TRUE(program.Start(strError)) << strError;
        OpenFileAndWaitUntilUnderWay(program, LargeFilePath());
        ::PostMessageW(program.MainWindow(), way.nMessage, way.wParam, 0);
        ExpectStillLoading(program, "before the exit");
        ExpectExitCodeZero(program);
    }
}

// Open, query, open another file, query, exit: code 0. Run once more by
// itself with Wine's error messages on, which must stay silent.
TEST_F(LoaderOverlapTest, OpenQueryOpenAgainExitCycle) {
    OpenAndWaitForLoad(FixturePath("five_routes.txt"));
    EXPECT_EQ(Ask(m_program, L"甲", L"戊"), kNoRoute);
    OpenAndWaitForLoad(WriteTestFile("cycle_second.txt", Gbk(L"9 子 丑 寅\r\n")));
    EXPECT_EQ(Ask(m_program, L"子", L"寅"), L"9 路可直达\r\n");
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
