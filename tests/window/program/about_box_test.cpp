// The About box of Kelvaro.exe: opened from the Help menu and from the
// system menu (by its command and through the menu itself), what it shows,
// the ways it closes, and pictures of it and of the system menu.
#include <gtest/gtest.h>

#include <functional>

#include "res/resource.h"
#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/program_windows.h"

namespace {

// Each test starts the program as a separate process, drives it with window messages and polls
// until that process has caught up. One suite varies how the box is opened and closes it with OK.
// The other opens it by the menu command and varies how it is closed. Both end in the same check
// of the main window, which compares the text typed during SetUp, so that text must have arrived
// before the box opens. The last test takes a picture.
constexpr int kAboutCommand = ID_ABOUT;
// In hexadecimal this is 0x10, with the low four bits clear. A command that arrives as 0x13 and is
// masked with 0xFFF0 therefore gives 0x10 again.
constexpr int kAboutSysCommand = 16;
constexpr int kStart = IDC_START;
const wchar_t kAboutCaption[] = L"关于 Kelvaro软件";

bool HasIconControl(HWND hDialog) {
    bool bFound = false;
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const LONG lStyle = ::GetWindowLongW(hChild, GWL_STYLE);
        // The type of a static control is a number in the low bits, not a flag, so it is masked
        // out and compared whole. Testing only the bits of SS_ICON (3) would also accept SS_SIMPLE
        // (11).
        bFound = bFound || (lStyle & SS_TYPEMASK) == SS_ICON;
    }
    return bFound;
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string strError;
        // When this fails, gtest does not run the test body, so the tests can rely on a main
        // window having been found.
        ASSERT_TRUE(m_program.Start(strError)) << strError;
        m_hMain = m_program.MainWindow();
        // Something in the main window that the About box must leave alone.
        TypeText(m_program.PickerEdit(kStart), L"人民广场");
        // The characters are only posted. Without this wait the box could open while some are
        // still queued, and the later comparison would fail for a reason unrelated to the box.
        ASSERT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"人民广场"; }));
    }

    HWND WaitForAboutBox() { return WaitForProcessWindow(m_program.ProcessId(), kAboutCaption); }

    // Waits for the box to go before looking at the main window. The enabled state is polled as
    // well, since it changes in the other process; the two texts are read once, after both waits.
    void ExpectClosedAndMainWindowAsBefore() {
        EXPECT_TRUE(WaitForNoProcessWindow(m_program.ProcessId(), kAboutCaption)) << "the About box is still open";
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(m_hMain) != FALSE; }));
        EXPECT_EQ(TextOf(m_program.Control(kStart)), L"人民广场");
        EXPECT_EQ(TextOf(m_hMain), L"Kelvaro");
    }

    // gtest builds a new fixture for each test, so no test sees a window or text left by another;
    // the destructor ends the process.
    CKelvaroProcess m_program;
    HWND m_hMain = nullptr;
};

struct OpenCase {
    const char* name;
    // Needs only to set the opening going, because the test itself waits for the box afterwards.
    std::function<void(HWND hMain, DWORD dwProcessId)> open;
};

// The fixture supplies the running program, and WithParamInterface supplies GetParam for the case
// at hand.
class AboutOpenTest : public AboutBoxTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(AboutOpenTest, ShowsTheProgramsBoxOverTheMainWindow) {
    GetParam().open(m_hMain, m_program.ProcessId());
    HWND hAbout = WaitForAboutBox();
    ASSERT_NE(hAbout, nullptr) << "no About box";
    EXPECT_EQ(::GetWindow(hAbout, GW_OWNER), m_hMain);
    EXPECT_FALSE(::IsWindowEnabled(m_hMain)) << "modal over the main window";
    const std::vector<std::wstring> texts = StaticTexts(hAbout);
    // An ASSERT, because the lines below index texts[1] and texts[2], which must exist. The icon
    // counts as a static control too and takes index 0.
    ASSERT_EQ(texts.size(), 3u) << "the icon, the name and the notice";
    EXPECT_EQ(texts[1], L"Kelvaro软件");
    EXPECT_GT(texts[2].size(), 4u) << "a notice of a few words";
    EXPECT_TRUE(HasIconControl(hAbout));
    ClickButton(hAbout, IDOK);
    ExpectClosedAndMainWindowAsBefore();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutOpenTest,
    ::testing::Values(
        OpenCase{"HelpMenuItem",
                 [](HWND hMain, DWORD) {
                     ::PostMessageW(hMain, WM_COMMAND, MAKEWPARAM(kAboutCommand, 0), 0);
                 }},
        OpenCase{"SystemMenuCommand",
                 [](HWND hMain, DWORD) { ::PostMessageW(hMain, WM_SYSCOMMAND, kAboutSysCommand, 0); }},
        // The system keeps the low four bits of a system command for itself.
        OpenCase{"SystemMenuCommandWithTheSystemsBits",
                 [](HWND hMain, DWORD) {
                     ::PostMessageW(hMain, WM_SYSCOMMAND, kAboutSysCommand | 0x3, 0);
                 }},
        // The system menu opened from the keyboard; its last item, reached
        // by one step up from the top, is the About item.
        OpenCase{"SystemMenusLastItem",
                 [](HWND hMain, DWORD dwProcessId) {
                     ::PostMessageW(hMain, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
                     HWND hMenu = nullptr;
                     // The condition stores the handle while it polls, so hMenu is set once this
                     // passes. A failure here returns from the lambda only; the test body goes on
                     // to its own wait for the box.
                     ASSERT_TRUE(WaitUntil([&] { return (hMenu = FindShownMenu(dwProcessId)) != nullptr; }))
                         << "the system menu did not open";
                     // Taken before the keys are sent, because choosing an item closes the menu.
                     const std::string strPath = SaveScreenshot(hMenu, "kelvaro-system-menu");
                     ::testing::Test::RecordProperty("system_menu_screenshot", strPath);
                     // The keys go to the main window, not to the menu: an open menu runs its own
                     // message loop in the owner's thread and takes key messages from that queue.
                     PostKeyPress(hMain, VK_UP);
                     PostKeyPress(hMain, VK_RETURN);
                 }}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

struct CloseCase {
    const char* name;
    std::function<void(HWND hAbout)> close;
};

class AboutCloseTest : public AboutBoxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutCloseTest, EveryWayOfClosingLeavesTheMainWindowAsItWas) {
    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kAboutCommand, 0), 0);
    HWND hAbout = WaitForAboutBox();
    ASSERT_NE(hAbout, nullptr);
    // The handle is of no use after this, so the check that follows looks for the box by process
    // and caption.
    GetParam().close(hAbout);
    ExpectClosedAndMainWindowAsBefore();
    EXPECT_EQ(::IsWindow(m_hMain), TRUE) << "closing the box does not end the program";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutCloseTest,
    ::testing::Values(CloseCase{"OkButton", [](HWND hAbout) { ClickButton(hAbout, IDOK); }},
                      CloseCase{"Enter", [](HWND hAbout) { PostKeyPress(::GetDlgItem(hAbout, IDOK), VK_RETURN); }},
                      CloseCase{"Esc", [](HWND hAbout) { PostKeyPress(::GetDlgItem(hAbout, IDOK), VK_ESCAPE); }},
                      CloseCase{"CloseBox",
                                [](HWND hAbout) { ::PostMessageW(hAbout, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(AboutBoxTest, ScreenshotOfTheAboutBox) {
    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kAboutCommand, 0), 0);
    HWND hAbout = WaitForAboutBox();
    ASSERT_NE(hAbout, nullptr);
    const std::string strPath = SaveScreenshot(hAbout, "kelvaro-about-box");
    // An EXPECT, so that the box is still closed and checked when the picture fails.
    EXPECT_FALSE(strPath.empty());
    ::testing::Test::RecordProperty("screenshot", strPath);
    ClickButton(hAbout, IDOK);
    ExpectClosedAndMainWindowAsBefore();
}

}  // namespace
