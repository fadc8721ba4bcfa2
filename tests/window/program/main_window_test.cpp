// Kelvaro.exe's main window, started and driven from outside as a user
// would: what it shows at the start, its caption buttons, typing and Clear,
// minimising, every way of ending it, and a screenshot for a person to look
// at.
#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/window/program/caption_buttons.h"
#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/screen_capture.h"

namespace {

constexpr int kShow = IDC_SHOW;
constexpr int kClear = IDC_CLEAR;
constexpr int kStart = IDC_START;
constexpr int kEnd = IDC_END;
constexpr int kResult = IDC_RESULT;
constexpr DWORD kExitDeadlineMs = 15000;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string strError;
        ASSERT_TRUE(m_program.Start(strError)) << strError;
        m_hWnd = m_program.MainWindow();
    }

    // Ends the program by Exit and expects it gone with exit code 0.
    void ExpectOrderlyExitAfter(const std::function<void()>& action) {
        action();
        DWORD dwExitCode = 12345;
        ASSERT_TRUE(m_program.WaitForExit(kExitDeadlineMs, dwExitCode)) << "still running after the exit action";
        EXPECT_EQ(dwExitCode, 0u);
    }

    bool IsEnabled(int nID) const { return ::IsWindowEnabled(m_program.Control(nID)) != FALSE; }
    LRESULT ListCount(int nID) const {
        LRESULT lCount = -1;
        SendWithDeadline(m_program.Control(nID), CB_GETCOUNT, 0, 0, &lCount);
        return lCount;
    }

    CKelvaroProcess m_program;
    HWND m_hWnd = nullptr;
};

// The buttons are drawn with the font Marlett; a prefix without it shows the
// letters "0 1 r" in their place, and all else still works.
TEST_F(MainWindowTest, CaptionButtonsAreDrawnAsGlyphs) {
    ::Sleep(700);   // the first painting; nothing here can be waited for
    std::string strDetail;
    EXPECT_TRUE(CaptionButtonsAreGlyphs(m_hWnd, "kelvaro-caption-buttons", strDetail)) << strDetail;
}

// The window's icon is not asked here: Wine answers another process's
// WM_GETICON with nothing (the screenshot shows the icon in the caption).
TEST_F(MainWindowTest, OpensCentredWithItsFrameAndMenu) {
    wchar_t className[32] = {};
    ::GetClassNameW(m_hWnd, className, 32);
    EXPECT_STREQ(className, L"#32770") << "a dialog";
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    const DWORD dwWanted = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    EXPECT_EQ(dwStyle & dwWanted, dwWanted) << std::hex << dwStyle;
    EXPECT_EQ(dwStyle & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u) << "fixed size, no maximise box";
    EXPECT_NE(::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0) << "a task bar button";
    EXPECT_EQ(::GetWindow(m_hWnd, GW_OWNER), nullptr);
    EXPECT_NE(::GetMenu(m_hWnd), nullptr);

    RECT rcWindow{}, rcWork{};
    ::GetWindowRect(m_hWnd, &rcWindow);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0));
    EXPECT_NEAR((rcWindow.left + rcWindow.right) / 2, (rcWork.left + rcWork.right) / 2, 1);
    EXPECT_NEAR((rcWindow.top + rcWindow.bottom) / 2, (rcWork.top + rcWork.bottom) / 2, 1);
}

TEST_F(MainWindowTest, StartsWithEmptyPickersAndResultAndShowAndClearDisabled) {
    struct Case {
        int nID;
        bool bEnabled;
        const wchar_t* text;
    };
    const Case cases[] = {
        {kShow, false, L"显示"}, {kClear, false, L"清除"}, {kStart, true, L""},
        {kEnd, true, L""},       {kResult, true, L""},
    };
    for (const Case& c : cases) {
        ASSERT_NE(m_program.Control(c.nID), nullptr) << c.nID;
        EXPECT_EQ(IsEnabled(c.nID), c.bEnabled) << c.nID;
        EXPECT_EQ(TextOf(m_program.Control(c.nID)), c.text) << c.nID;
    }
    EXPECT_EQ(ListCount(kStart), 0);
    EXPECT_EQ(ListCount(kEnd), 0);
    EXPECT_NE(::GetWindowLongW(m_program.Control(kResult), GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(MainWindowTest, TypedTextsStayUntilClearEmptiesThemAndTheResult) {
    HWND hStartEdit = m_program.PickerEdit(kStart);
    HWND hEndEdit = m_program.PickerEdit(kEnd);
    ASSERT_NE(hStartEdit, nullptr);
    ASSERT_NE(hEndEdit, nullptr);
    TypeText(hStartEdit, L"火车站");
    TypeText(hEndEdit, L"$12路");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"火车站"; }))
        << "start picker shows: " << ::testing::PrintToString(TextOf(m_program.Control(kStart)));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kEnd)) == L"$12路"; }));
    ASSERT_TRUE(SetTextOf(m_program.Control(kResult), L"上一次的结果\r\n第二行"));

    // Clear is enabled once a data file is loading; the test enables it as
    // that would, then clicks it.
    ::EnableWindow(m_program.Control(kClear), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(kClear); }));
    ::PostMessageW(m_program.Control(kClear), BM_CLICK, 0, 0);

    EXPECT_TRUE(WaitUntil([&] {
        return TextOf(m_program.Control(kStart)).empty() && TextOf(m_program.Control(kEnd)).empty() &&
               TextOf(m_program.Control(kResult)).empty();
    })) << "texts after Clear: " << ::testing::PrintToString(TextOf(m_program.Control(kStart)));
    EXPECT_TRUE(IsEnabled(kClear)) << "Clear leaves the buttons as they were";
    EXPECT_FALSE(IsEnabled(kShow));
    EXPECT_EQ(::IsWindow(m_hWnd), TRUE);
}

TEST_F(MainWindowTest, MinimisingAndRestoringKeepsTextsAndStates) {
    TypeText(m_program.PickerEdit(kStart), L"人民广场");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"人民广场"; }));
    ::PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(m_hWnd) != FALSE; }));
    ::PostMessageW(m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(m_hWnd) == FALSE; }));
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"人民广场");
    EXPECT_FALSE(IsEnabled(kShow));
    EXPECT_FALSE(IsEnabled(kClear));
}

struct ExitCase {
    const char* name;
    std::function<void(CKelvaroProcess&)> action;
};

class ExitTest : public MainWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EndsAtOnceWithExitCodeZero) {
    TypeText(m_program.PickerEdit(kStart), L"火车站");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"火车站"; }));
    ExpectOrderlyExitAfter([&] { GetParam().action(m_program); });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExitTest,
    ::testing::Values(
        ExitCase{"EscInTheStartPicker", [](CKelvaroProcess& p) { PostKeyPress(p.PickerEdit(kStart), VK_ESCAPE); }},
        ExitCase{"EscInTheResultBox", [](CKelvaroProcess& p) { PostKeyPress(p.Control(kResult), VK_ESCAPE); }},
        ExitCase{"CloseBox", [](CKelvaroProcess& p) { ::PostMessageW(p.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        ExitCase{"AltF4", [](CKelvaroProcess& p) { PostKeyPress(p.PickerEdit(kEnd), VK_F4, true); }},
        // The command the menu item "退出\tAlt+F4(&X)" sends (its id is
        // checked against the menu resource in ProgramResourcesTest).
        ExitCase{"ExitMenuItem",
                 [](CKelvaroProcess& p) { ::PostMessageW(p.MainWindow(), WM_COMMAND, MAKEWPARAM(32776, 0), 0); }}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST_F(MainWindowTest, ScreenshotOfTheStartedWindow) {
    // Let the first painting finish; nothing here can be waited for.
    ::Sleep(1000);
    RECT rcWindow{};
    ASSERT_TRUE(::GetWindowRect(m_hWnd, &rcWindow));
    CRgbImage image;
    ASSERT_TRUE(CaptureScreenRect(rcWindow, image));
    ASSERT_EQ(image.nWidth, rcWindow.right - rcWindow.left);
    ASSERT_EQ(image.nHeight, rcWindow.bottom - rcWindow.top);
    // A drawn window has light background and dark text and frame.
    int nDark = 0, nLight = 0;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        const int nLevel = image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
        nDark += nLevel < 200;
        nLight += nLevel > 600;
    }
    EXPECT_GT(nDark, 100);
    EXPECT_GT(nLight, image.nWidth * image.nHeight / 2);
    const std::string strPath = WindowsPathOf(TestConfig().strOutputDir + "/kelvaro-main-window.png");
    ASSERT_TRUE(WritePng(strPath, image)) << strPath;
    ::testing::Test::RecordProperty("screenshot", strPath);
}

}  // namespace
