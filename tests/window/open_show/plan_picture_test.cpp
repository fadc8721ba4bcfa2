// The picture of the ranked plans in Kelvaro.exe, on the sample town with two
// routes more, so that 火车站 to 机场 has two plans of one change: 方案图 is
// chosen through the 设置 menu itself and opens on the plan at the answer
// box's caret; the chooser lists the plans and switches between them; the
// window resizes, copies its picture to the clipboard, closes on Esc and
// opens again where it was; a new Show gives it new plans. Run in each
// locale, it leaves the resized picture as a screenshot named after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

const wchar_t kPictureCaption[] = L"方案图";
const wchar_t kTwoPlans[] =
    L"方案1：6 路（2 站）到 南湖 再转 3 路（1 站）可达，共 3 站\r\n"
    L"方案2：8 路（3 站）到 南湖 再转 3 路（1 站）可达，共 4 站\r\n";

std::string TownWithTwoPlans() {
    const std::string sample = ReadFileBytes(FixturePath("../../samples/bus.txt"));
    return sample + Gbk(L"6 火车站 公园路 南湖\n8 火车站 北站 东站 南湖\n");
}

HWND ChooserOf(HWND hPicture) { return ::FindWindowExW(hPicture, nullptr, L"ComboBox", nullptr); }

std::vector<std::wstring> ChooserItems(HWND hChooser) {
    return ItemTexts(hChooser, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

LRESULT ChosenPlan(HWND hChooser) {
    LRESULT lChosen = CB_ERR;
    SendWithDeadline(hChooser, CB_GETCURSEL, 0, 0, &lChosen);
    return lChosen;
}

// The window with the keyboard focus in the thread that runs hWnd.
HWND FocusOfThread(HWND hWnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PlanPictureTest : public RunningProgramTest {
protected:
    // Chooses 方案图 from the 设置 menu by the keyboard, as a rider does: it
    // is the seventh item, after the limit, the ranked plans, the three
    // orders and the walking limit.
    void ChoosePictureFromMenu() {
        ASSERT_NE(OpenSettingsMenu(m_program), nullptr) << "the 设置 menu did not open";
        for (int nItem = 1; nItem < 7; ++nItem) PostKeyPress(m_program.MainWindow(), VK_DOWN);
        PostKeyPress(m_program.MainWindow(), VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return FindShownMenu(m_program.ProcessId()) == nullptr; })) << "still open";
    }
    void SendPictureCommand() {
        SendWithDeadline(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_PLAN_PICTURE, 0), 0);
    }
};

TEST_F(PlanPictureTest, MenuOpensThePictureOfThePlanAtTheCaretAndTheChooserSwitchesPlans) {
    OpenAndWaitForLoad(WriteTestFile("plan-picture-town.txt", TownWithTwoPlans()));

    // Without ranked plans shown, the command opens nothing.
    Ask(m_program, L"火车站", L"机场");
    SendPictureCommand();
    ASSERT_TRUE(WaitForPostedMessagesHandled(m_program));
    EXPECT_EQ(FindProcessWindow(m_program.ProcessId(), kPictureCaption), nullptr);

    ChooseRankedPlans(m_program);
    ASSERT_EQ(PressShow(m_program), kTwoPlans);
    // The caret on the second plan's line.
    const WPARAM nSecondLine = std::wstring(kTwoPlans).find(L"方案2");
    ASSERT_TRUE(SendWithDeadline(m_program.Control(kResult), EM_SETSEL, nSecondLine, nSecondLine));
    ASSERT_NO_FATAL_FAILURE(ChoosePictureFromMenu());

    const HWND hPicture = WaitForWindow(m_program, kPictureCaption);
    ASSERT_NE(hPicture, nullptr) << "方案图 did not open";
    const HWND hChooser = ChooserOf(hPicture);
    ASSERT_NE(hChooser, nullptr);
    EXPECT_EQ(ChooserItems(hChooser), (std::vector<std::wstring>{L"方案1", L"方案2"}));
    EXPECT_EQ(ChosenPlan(hChooser), 1);

    // The arrow key in the chooser switches the picture to plan 1.
    ::Sleep(700);
    CRgbImage second;
    ASSERT_TRUE(CaptureWindow(hPicture, second));
    PostKeyPress(hChooser, VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return ChosenPlan(hChooser) == 0; }));
    ::Sleep(700);
    CRgbImage first;
    ASSERT_TRUE(CaptureWindow(hPicture, first));
    EXPECT_NE(first.pixels, second.pixels) << "the picture did not follow the chooser";

    // A click on the picture takes the keys; Tab gives them to the chooser.
    ::PostMessageW(hPicture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
    EXPECT_TRUE(WaitUntil([&] { return FocusOfThread(hPicture) == hPicture; }));
    PostKeyPress(hPicture, VK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return FocusOfThread(hPicture) == hChooser; })) << "Tab does not reach the chooser";

    // Larger: the picture is drawn anew for the size.
    ASSERT_TRUE(::SetWindowPos(hPicture, nullptr, 60, 40, 760, 560, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_TRUE(WaitUntil([&] {
        RECT rect{};
        return ::GetWindowRect(hPicture, &rect) && rect.right - rect.left == 760 && rect.bottom - rect.top == 560;
    }));
    const std::string strShot = SaveScreenshot(hPicture, "kelvaro-plan-picture-" + LocaleName());
    EXPECT_FALSE(strShot.empty());
    ::testing::Test::RecordProperty("plan_picture_screenshot", strShot);
    CRgbImage resized;
    ASSERT_TRUE(CaptureWindow(hPicture, resized));
    EXPECT_EQ(resized.nWidth, 760);
    // Some of the legs' colours reach the bottom right of the larger window:
    // the picture fills it, not only the size it had.
    bool bInkBeyondOldSize = false;
    for (int y = first.nHeight; y < resized.nHeight && !bInkBeyondOldSize; ++y) {
        for (int x = 0; x < resized.nWidth; ++x) {
            const std::uint8_t* pixel = &resized.pixels[(static_cast<std::size_t>(y) * resized.nWidth + x) * 3];
            if (pixel[0] < 200 || pixel[1] < 200 || pixel[2] < 200) bInkBeyondOldSize = true;
        }
    }
    EXPECT_TRUE(bInkBeyondOldSize) << "nothing drawn below the old height";

    // Ctrl+C, as the keyboard types it into the chooser.
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    ASSERT_TRUE(::PostMessageW(hChooser, WM_CHAR, 0x03, 0));
    EXPECT_TRUE(WaitUntil([] { return ::IsClipboardFormatAvailable(CF_BITMAP) != FALSE; })) << "no bitmap copied";

    // Esc closes; the menu opens it again where it was, on plan 1 now that
    // the caret is at the start.
    RECT placed{};
    ASSERT_TRUE(::GetWindowRect(hPicture, &placed));
    PostKeyPress(hChooser, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(hPicture); })) << "Esc did not close it";
    ASSERT_TRUE(SendWithDeadline(m_program.Control(kResult), EM_SETSEL, 0, 0));
    ASSERT_NO_FATAL_FAILURE(ChoosePictureFromMenu());
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(hPicture) != FALSE; }));
    RECT reopened{};
    EXPECT_TRUE(::GetWindowRect(hPicture, &reopened) && SameRect(reopened, placed)) << "moved or resized";
    EXPECT_EQ(ChosenPlan(hChooser), 0);

    // A Show with other plans: the picture follows them.
    ASSERT_EQ(Ask(m_program, L"火车站", L"大学城"), L"方案1：1 路可直达，共 4 站\r\n");
    EXPECT_TRUE(WaitUntil([&] { return ChooserItems(hChooser) == std::vector<std::wstring>{L"方案1"}; }));
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
