// The ranked-plans item of the 设置 menu in Kelvaro.exe, on the sample town of
// samples/bus.txt: while it is checked, Show answers station-to-station
// queries with the ranked plans under the transfer limit, and everything else
// as before; choosing it again brings the ordinary answers back. Every switch
// makes the next Show search again with the same texts. A ranked answer on
// Guangzhou's network is left as a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/window/open_show/program_test.h"
#include "tests/window/program/limit_dialog_driver.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

const wchar_t kNoRoute[] = L"无法查到合适的路线！";

// The shared data's Guangzhou network as a Windows path; empty when absent.
std::string GuangzhouNetwork() {
    const std::string path = WindowsPathOf(KELVARO_SHARED_DATA_DIR "/guangzhou_bus.txt");
    return std::ifstream(path, std::ios::binary).good() ? path : std::string();
}

class RankedPlansTest : public RunningProgramTest {};

TEST_F(RankedPlansTest, StationQueriesAreRankedWhileCheckedAndOrdinaryAgainAfter) {
    const struct {
        int nLimit;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* ranked;   // null: the ordinary answer, unchanged
    } cases[] = {
        {2, L"火车站", L"机场",
         L"方案1：1 路（1 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，共 5 站\r\n"},
        {2, L"火车站", L"大学城", L"方案1：1 路可直达，共 4 站\r\n"},
        // Three changes: over the limit of 2, within the limit of 3.
        {2, L"软件园", L"机场", kNoRoute},
        {3, L"软件园", L"机场",
         L"方案1：5 路（2 站）到 大学城 转 1 路（3 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，"
         L"共 9 站\r\n"},
        // A route at either end, and the messages.
        {2, L"火车站", L"$3", nullptr},
        {2, L"$5", L"火车站", nullptr},
        {2, L"$1", L"$3", nullptr},
        {2, L"火车站", L"火车站", nullptr},
        {2, L"", L"机场", nullptr},
    };
    OpenAndWaitForLoad(FixturePath("../../samples/bus.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << Gbk(c.start) << " -> " << Gbk(c.end) << ", limit " << c.nLimit);
        ASSERT_NO_FATAL_FAILURE(ConfirmLimit(m_program, c.nLimit));
        const std::wstring ordinary = Ask(m_program, c.start, c.end);
        // The same texts each time: only the switch makes Show search again.
        ChooseRankedPlans(m_program);
        EXPECT_EQ(PressShow(m_program), c.ranked ? c.ranked : ordinary);
        ChooseRankedPlans(m_program);
        EXPECT_EQ(PressShow(m_program), ordinary);
    }
    ExitAndExpectCodeZero(m_program);
}

// The walking limit's dialog opens with the current limit, refuses what is
// not a whole number from 0 to 2000 with a message and stays open, and
// keeps what OK took for the next time. Choosing an order makes the next
// Show search again; without coordinates every order answers alike.
TEST_F(RankedPlansTest, TheWalkingLimitAndTheOrderAreTheRidersChoice) {
    OpenAndWaitForLoad(FixturePath("../../samples/bus.txt"));
    auto openDialog = [&] {
        ::PostMessageW(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_WALK_DISTANCE, 0), 0);
        return WaitForWindow(m_program, L"步行距离");
    };
    // WM_GETTEXT itself: GetWindowText does not ask another process's edit box.
    auto metresShown = [](HWND hDialog) {
        wchar_t text[32] = {};
        SendWithDeadline(::GetDlgItem(hDialog, IDC_WALK_METRES), WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    HWND hDialog = openDialog();
    ASSERT_NE(hDialog, nullptr);
    EXPECT_EQ(metresShown(hDialog), L"400");
    for (const wchar_t* bad : {L"2001", L"", L"99999999"}) {
        SCOPED_TRACE(Gbk(bad));
        ::SendMessageW(::GetDlgItem(hDialog, IDC_WALK_METRES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(bad));
        ClickButton(hDialog, IDOK);
        HWND hMessage = WaitForWindow(m_program, L"提示");
        ASSERT_NE(hMessage, nullptr) << "no message for a bad value";
        EXPECT_TRUE(HasStaticTextContaining(hMessage, L"请输入 0 到 2000 之间的整数（米）。"));
        ClickButton(hMessage, IDOK);
        ASSERT_TRUE(WaitForNoWindow(m_program, L"提示"));
        EXPECT_NE(FindProcessWindow(m_program.ProcessId(), L"步行距离"), nullptr) << "the dialog stays open";
    }
    ::SendMessageW(::GetDlgItem(hDialog, IDC_WALK_METRES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2000"));
    ClickButton(hDialog, IDOK);
    ASSERT_TRUE(WaitForNoWindow(m_program, L"步行距离"));
    hDialog = openDialog();
    ASSERT_NE(hDialog, nullptr);
    EXPECT_EQ(metresShown(hDialog), L"2000");
    ClickButton(hDialog, IDCANCEL);
    ASSERT_TRUE(WaitForNoWindow(m_program, L"步行距离"));

    ChooseRankedPlans(m_program);
    const std::wstring byChanges = Ask(m_program, L"火车站", L"机场");
    for (int nCommand : {ID_PLAN_BY_TIME, ID_PLAN_BY_WALK, ID_PLAN_BY_CHANGES}) {
        ::SendMessageW(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
        EXPECT_EQ(PressShow(m_program), byChanges) << nCommand;
    }
    ExitAndExpectCodeZero(m_program);
}

// The answer as a rider sees it on a real network whose lines run one way:
// ten plans of one change, some with parallel lines, and the line that
// counts the rest.
TEST_F(RankedPlansTest, GuangzhouAnswerLeavesAScreenshot) {
    const std::string network = GuangzhouNetwork();
    if (network.empty()) GTEST_SKIP() << "the shared data's guangzhou_bus.txt is absent";
    ASSERT_TRUE(OpenDataFile(m_program, network));
    ASSERT_GT(WaitForLoadToSettle(m_program, 1500, 300000), 0);
    ChooseRankedPlans(m_program);
    const std::wstring answer = Ask(m_program, L"新市墟", L"中山大学");
    EXPECT_EQ(answer.rfind(L"方案1：", 0), 0u) << Gbk(answer);
    EXPECT_EQ(std::count(answer.begin(), answer.end(), L'\n'), 11) << Gbk(answer);
    EXPECT_NE(answer.find(L"\r\n另有 "), std::wstring::npos) << Gbk(answer);
    EXPECT_FALSE(SaveScreenshot(m_program.MainWindow(), "kelvaro-ranked-plans-guangzhou").empty());
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
