// Kelvaro.exe on a system set to another language: the run's LANG and
// LC_ALL (Wine takes the system's code page and language from them) are a
// Simplified-Chinese, an English, a Traditional-Chinese or a Japanese
// system's. Whatever the code page, the window shows the same Unicode texts
// (pickers, answers, caption, labels, a message box), and a path
// with characters of no such code page opens from the open dialog and from
// the command line. Each run leaves a screenshot named after its locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

// Outside code page 936 (é, 資 and 한 are not GB2312; 한 is in no Chinese,
// Western or Japanese code page) and outside the run's own.
const wchar_t kFolderName[] = L"données_巴士資料_한";
const wchar_t kFileName[] = L"线路_한.txt";
const wchar_t kErrorCaption[] = L"系统错误";

std::vector<std::wstring> Sorted(std::vector<std::wstring> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

class LocaleTest : public RunningProgramTest {
protected:
    static void SetUpTestSuite() {
        ::testing::Test::RecordProperty("locale", LocaleName());
        ::testing::Test::RecordProperty("code_page", std::to_string(::GetACP()));
    }

    // The folder kFolderName in the output folder with the five-route
    // network in it as kFileName; answers the file's path.
    static std::wstring DataFileInFolderOfNoCodePage() {
        const std::wstring folder = Wide(OutputPath("")) + kFolderName;
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\" + kFileName;
        EXPECT_TRUE(::CopyFileW(Wide(FixturePath("five_routes.txt")).c_str(), path.c_str(), FALSE))
            << "cannot copy the network into the folder";
        return path;
    }

    void ExpectFiveRouteNetworkLoaded(const CKelvaroProcess& program, const std::wstring& title) {
        WaitForLoadToSettle(program, 700);
        EXPECT_EQ(TextOf(program.MainWindow()), title);
        EXPECT_EQ(Sorted(PickerEntries(program, kStart)), Sorted(FiveRouteEntries()));
        EXPECT_EQ(Sorted(PickerEntries(program, kEnd)), Sorted(FiveRouteEntries()));
        EXPECT_EQ(Ask(program, L"甲", L"丙"), L"1 路到 乙 转 5 路可达\r\n1 路到 乙 转 2 路可达\r\n");
    }
};

// The run must stand for the system it names, or the tests below prove
// nothing about it.
TEST_F(LocaleTest, RunsInTheCodePageOfItsLocale) {
    const struct {
        const char* locale;
        UINT nCodePage;
    } kCodePages[] = {{"zh_CN", 936}, {"en_US", 1252}, {"zh_TW", 950}, {"ja_JP", 932}};
    for (const auto& c : kCodePages) {
        if (LocaleName() == c.locale) {
            EXPECT_EQ(::GetACP(), c.nCodePage) << c.locale;
        }
    }
    ExitAndExpectCodeZero(m_program);
}

// The menus cannot be read from another process under Wine; the class
// library's menu texts are read back in its own tests (WideTextTest), run
// in these locales too, and the screenshot shows the menu bar.
TEST_F(LocaleTest, PickersAnswerCaptionAndLabelsShowTheirUnicodeText) {
    OpenAndWaitForLoad(FixturePath("five_routes.txt"));
    EXPECT_EQ(TextOf(m_program.MainWindow()), L"Kelvaro five_routes");
    EXPECT_EQ(Sorted(PickerEntries(m_program, kStart)), Sorted(FiveRouteEntries()));
    EXPECT_EQ(Sorted(PickerEntries(m_program, kEnd)), Sorted(FiveRouteEntries()));

    // Chosen from the lists, as a user picks them.
    ASSERT_TRUE(PickEntry(m_program, kStart, L"甲"));
    ASSERT_TRUE(PickEntry(m_program, kEnd, L"丁"));
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"甲");
    EXPECT_EQ(PressShow(m_program), L"1 路到 乙 转 5 路到 丙 再转 3 路可达\r\n1 路到 乙 转 2 路到 丙 再转 3 路可达\r\n");
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"甲") << "the picked text stays";
    const std::string strScreenshot = SaveScreenshot(m_program.MainWindow(), "kelvaro-locale-" + LocaleName());
    EXPECT_FALSE(strScreenshot.empty());
    ::testing::Test::RecordProperty("screenshot", strScreenshot);

    EXPECT_EQ(Ask(m_program, L"$9", L"丙"), L"输入的线路号错误！");
    EXPECT_EQ(TextOf(m_program.Control(kShow)), L"显示");
    EXPECT_TRUE(HasStaticTextContaining(m_program.MainWindow(), L"起点站名或线路:"));
    ExitAndExpectCodeZero(m_program);
}

// The message names the file as the open dialog had it.
TEST_F(LocaleTest, MessageBoxNamesAFileOfNoCodePage) {
    const std::wstring missing = Wide(OutputPath("")) + kFolderName + L"\\无此文件_한.txt";
    DataFileInFolderOfNoCodePage();
    ASSERT_TRUE(OpenDataFile(m_program, missing));
    HWND hBox = WaitForWindow(m_program, kErrorCaption);
    ASSERT_NE(hBox, nullptr) << "no message box";
    EXPECT_TRUE(HasStaticTextContaining(hBox, L"无法读取数据文件“" + missing + L"”：文件不存在。"))
        << ::testing::PrintToString(StaticTexts(hBox));
    const std::string strScreenshot = SaveScreenshot(hBox, "kelvaro-locale-message-" + LocaleName());
    ::testing::Test::RecordProperty("message_screenshot", strScreenshot);
    ClickButton(hBox, IDOK);
    EXPECT_TRUE(WaitForNoWindow(m_program, kErrorCaption));
    const std::wstring title = L"Kelvaro 无此文件_한";
    EXPECT_EQ(TextOf(m_program.MainWindow()), title);
    ExitAndExpectCodeZero(m_program);
}

TEST_F(LocaleTest, PathOfNoCodePageOpensFromTheDialogAndTheCommandLine) {
    const std::wstring path = DataFileInFolderOfNoCodePage();
    ASSERT_TRUE(OpenDataFile(m_program, path));
    ExpectFiveRouteNetworkLoaded(m_program, L"Kelvaro 线路_한");
    ExitAndExpectCodeZero(m_program);

    CKelvaroProcess byCommandLine;
    std::string strError;
    ASSERT_TRUE(byCommandLine.StartWide(strError, "", L"\"" + path + L"\"")) << strError;
    ExpectFiveRouteNetworkLoaded(byCommandLine, L"Kelvaro 线路_한");
    ExitAndExpectCodeZero(byCommandLine);
}

}  // namespace
}  // namespace open_show
