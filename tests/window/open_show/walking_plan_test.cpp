// A walking plan in Kelvaro.exe: a town whose data file has its coordinates
// file beside it, where 甲 to 戊 needs a walk of about 300 m between two
// lines. With the ranked plans on and the order 时间短, Show answers with the
// walk, its metres and the minutes, and 方案图 draws the plan on the
// stations' places. Run in each locale, it leaves the answer and the
// picture as screenshots named after it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

// 丁 is 300 m east of 丙 (0.002929 degrees of longitude at 23.12 degrees).
const wchar_t kTown[] = L"1 甲 乙 丙\r\n2 丁 戊\r\n";
const wchar_t kCoordinates[] =
    L"{\"type\":\"FeatureCollection\",\"features\":["
    L"{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[113.300000,23.100000]},\"properties\":{\"name\":\"甲\"}},"
    L"{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[113.300000,23.110000]},\"properties\":{\"name\":\"乙\"}},"
    L"{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[113.300000,23.120000]},\"properties\":{\"name\":\"丙\"}},"
    L"{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[113.302929,23.120000]},\"properties\":{\"name\":\"丁\"}},"
    L"{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[113.302929,23.130000]},\"properties\":{\"name\":\"戊\"}}]}";

class WalkingPlanTest : public RunningProgramTest {};

TEST_F(WalkingPlanTest, AnswerWalksBetweenLinesAndThePictureShowsIt) {
    ASSERT_FALSE(WriteTestFile("walk-town.geojson", Utf8(kCoordinates)).empty());
    OpenAndWaitForLoad(WriteTestFile("walk-town.txt", Gbk(kTown)));
    EXPECT_EQ(Ask(m_program, L"甲", L"戊"), L"无法查到合适的路线！") << "the ordinary answer does not walk";

    ChooseRankedPlans(m_program);
    ASSERT_TRUE(SendWithDeadline(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_PLAN_BY_TIME, 0), 0));
    const std::wstring answer = PressShow(m_program);
    EXPECT_EQ(answer.rfind(L"方案1：1 路（2 站）到 丙 步行 300 米到 丁 再转 2 路（1 站）可达，共 3 站，步行 300 米，约 ", 0), 0u)
        << Gbk(answer);
    const std::string strAnswerShot = SaveScreenshot(m_program.MainWindow(), "kelvaro-walking-plan-" + LocaleName());
    EXPECT_FALSE(strAnswerShot.empty());
    ::testing::Test::RecordProperty("walking_plan_screenshot", strAnswerShot);

    ASSERT_TRUE(SendWithDeadline(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_PLAN_PICTURE, 0), 0));
    const HWND hPicture = WaitForWindow(m_program, L"方案图");
    ASSERT_NE(hPicture, nullptr) << "方案图 did not open";
    ASSERT_TRUE(::SetWindowPos(hPicture, nullptr, 60, 40, 760, 560, SWP_NOZORDER | SWP_NOACTIVATE));
    const std::string strPictureShot = SaveScreenshot(hPicture, "kelvaro-plan-picture-walk-" + LocaleName());
    EXPECT_FALSE(strPictureShot.empty());
    ::testing::Test::RecordProperty("walking_picture_screenshot", strPictureShot);
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
