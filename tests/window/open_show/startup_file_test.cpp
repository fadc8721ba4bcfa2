// Kelvaro.exe PATH, as Windows' "Open with" and a file dropped on the
// program start it: the file is opened at start exactly as the open dialog
// opens the same file (title, pickers, buttons, answers), and a file that
// cannot be read gets the dialog's own message, over the shown window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

// What a person sees once a file has loaded and one query was answered.
struct CLoadedWindow {
    std::wstring title;
    std::vector<std::wstring> startEntries;
    std::vector<std::wstring> endEntries;
    bool bShowEnabled = false;
    bool bClearEnabled = false;
    std::wstring answer;
};

CLoadedWindow LoadedWindowOf(const CKelvaroProcess& program) {
    WaitForLoadToSettle(program, 700);
    CLoadedWindow window;
    window.title = TextOf(program.MainWindow());
    window.startEntries = PickerEntries(program, kStart);
    window.endEntries = PickerEntries(program, kEnd);
    window.bShowEnabled = ::IsWindowEnabled(program.Control(kShow)) != FALSE;
    window.bClearEnabled = ::IsWindowEnabled(program.Control(kClear)) != FALSE;
    window.answer = Ask(program, L"甲", L"丁");
    return window;
}

void ExpectSameWindow(const CLoadedWindow& expected, const CLoadedWindow& actual) {
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.startEntries, expected.startEntries);
    EXPECT_EQ(actual.endEntries, expected.endEntries);
    EXPECT_EQ(actual.bShowEnabled, expected.bShowEnabled);
    EXPECT_EQ(actual.bClearEnabled, expected.bClearEnabled);
    EXPECT_EQ(actual.answer, expected.answer);
}

// The folder part of a Windows path, without the last "\".
std::string FolderOf(const std::string& windowsPath) { return windowsPath.substr(0, windowsPath.find_last_of('\\')); }

TEST(StartupFileTest, FileOnTheCommandLineOpensAsTheOpenDialogOpensIt) {
    const std::string fixture = FixturePath("five_routes.txt");
    const std::string blanks = WriteTestFile("换乘 数据.txt", ReadFileBytes(fixture));
    struct Case {
        const char* name;
        std::string path;          // the file, for the open dialog
        std::string arguments;     // the same file on the command line
        std::string currentDir;
        std::wstring title;
    };
    const Case cases[] = {
        {"full path", fixture, fixture, "", L"Kelvaro five_routes"},
        {"name in the current directory", fixture, "five_routes.txt", FolderOf(fixture), L"Kelvaro five_routes"},
        {"quoted, with blanks and Chinese", blanks, "\"" + blanks + "\"", "", L"Kelvaro 换乘 数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKelvaroProcess byDialog;
        std::string strError;
        ASSERT_TRUE(byDialog.Start(strError)) << strError;
        ASSERT_TRUE(OpenDataFile(byDialog, c.path));
        const CLoadedWindow expected = LoadedWindowOf(byDialog);
        EXPECT_EQ(expected.title, c.title);
        EXPECT_EQ(expected.startEntries.size(), 10u) << "the file was loaded";

        CKelvaroProcess byCommandLine;
        ASSERT_TRUE(byCommandLine.Start(strError, "", c.currentDir, c.arguments)) << strError;
        ExpectSameWindow(expected, LoadedWindowOf(byCommandLine));
        ExitAndExpectCodeZero(byDialog);
        ExitAndExpectCodeZero(byCommandLine);
    }
}

// The message box's texts, once it shows; empty when none appears.
std::vector<std::wstring> ErrorBoxTexts(const CKelvaroProcess& program) {
    HWND hBox = WaitForWindow(program, L"系统错误");
    if (hBox == nullptr) return {};
    EXPECT_EQ(::GetWindow(hBox, GW_OWNER), program.MainWindow()) << "owned by the main window";
    EXPECT_TRUE(::IsWindowVisible(program.MainWindow())) << "the window shows under the message";
    const std::vector<std::wstring> texts = ::StaticTexts(hBox);
    ClickButton(hBox, IDOK);
    EXPECT_TRUE(WaitForNoWindow(program, L"系统错误"));
    return texts;
}

TEST(StartupFileTest, FileThatCannotBeReadGetsTheOpenDialogsMessage) {
    const std::string missing = OutputPath("no_such_file.txt");
    CKelvaroProcess byDialog;
    std::string strError;
    ASSERT_TRUE(byDialog.Start(strError)) << strError;
    HWND hFileDialog = ShowFileDialog(byDialog);
    ASSERT_NE(hFileDialog, nullptr);
    ASSERT_TRUE(ConfirmFileDialog(byDialog, hFileDialog, missing));
    const std::vector<std::wstring> expected = ErrorBoxTexts(byDialog);
    ASSERT_FALSE(expected.empty()) << "the open dialog's way gave no message";

    CKelvaroProcess byCommandLine;
    ASSERT_TRUE(byCommandLine.Start(strError, "", "", missing)) << strError;
    EXPECT_EQ(ErrorBoxTexts(byCommandLine), expected);
    EXPECT_EQ(TextOf(byCommandLine.MainWindow()), L"Kelvaro no_such_file");
    EXPECT_EQ(TextOf(byCommandLine.MainWindow()), TextOf(byDialog.MainWindow()));
    EXPECT_EQ(PickerCount(byCommandLine, kStart), 0);
    ExitAndExpectCodeZero(byDialog);
    ExitAndExpectCodeZero(byCommandLine);
}

}  // namespace
}  // namespace open_show
