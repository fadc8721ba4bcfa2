// The ranked-plans item chosen through the 设置 menu itself, from the
// keyboard, on a system of each of the locale runs: the item sends its
// command, and its check mark comes and goes with the mode. The menu of
// another process cannot be read under Wine, so the mark is told by the
// menu's picture: it changes when the mode is on and is the same again when
// it is off. The picture with the mark is left as a screenshot named after
// the locale.
#include <gtest/gtest.h>

#include "tests/window/open_show/program_test.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

const wchar_t kOrdinary[] = L"1 路到 人民广场 转 2 路到 西门 再转 3 路可达\r\n";
const wchar_t kRanked[] = L"方案1：1 路（1 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，共 5 站\r\n";

class RankedPlansMenuTest : public RunningProgramTest {
protected:
    // Opens the 设置 menu, takes its picture (saved when a name is given),
    // and chooses its second item, the ranked plans, with the arrow key and
    // Enter.
    CRgbImage PictureOfMenuThenChooseRankedPlans(const std::string& screenshotName = "") {
        CRgbImage image;
        HWND hMenu = OpenSettingsMenu(m_program);
        EXPECT_NE(hMenu, nullptr) << "the 设置 menu did not open";
        if (hMenu == nullptr) return image;
        if (!screenshotName.empty()) {
            const std::string strPath = SaveScreenshot(hMenu, screenshotName);
            EXPECT_FALSE(strPath.empty());
            ::testing::Test::RecordProperty("menu_screenshot", strPath);
        } else {
            // Time to paint, as a screenshot takes.
            ::Sleep(700);
        }
        EXPECT_TRUE(CaptureWindow(hMenu, image));
        PostKeyPress(m_program.MainWindow(), VK_DOWN);
        PostKeyPress(m_program.MainWindow(), VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return FindShownMenu(m_program.ProcessId()) == nullptr; })) << "still open";
        EXPECT_TRUE(WaitForPostedMessagesHandled(m_program));
        return image;
    }
};

TEST_F(RankedPlansMenuTest, TheItemSwitchesTheModeAndCarriesItsCheckMark) {
    OpenAndWaitForLoad(FixturePath("../../samples/bus.txt"));
    ASSERT_EQ(Ask(m_program, L"火车站", L"机场"), kOrdinary);

    const CRgbImage unchecked = PictureOfMenuThenChooseRankedPlans();
    EXPECT_EQ(PressShow(m_program), kRanked);
    const CRgbImage checked = PictureOfMenuThenChooseRankedPlans("kelvaro-ranked-plans-menu-" + LocaleName());
    EXPECT_EQ(PressShow(m_program), kOrdinary);
    const CRgbImage uncheckedAgain = PictureOfMenuThenChooseRankedPlans();
    EXPECT_EQ(PressShow(m_program), kRanked);

    ASSERT_FALSE(unchecked.pixels.empty());
    EXPECT_NE(checked.pixels, unchecked.pixels) << "the check mark shows";
    EXPECT_EQ(uncheckedAgain.pixels, unchecked.pixels) << "and goes";
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
