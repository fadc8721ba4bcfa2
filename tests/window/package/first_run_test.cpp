// The unzipped Kelvaro.exe as a new user meets it, in a Wine prefix of its
// own: it opens the sample beside it through the open dialog and answers one
// query of each kind, opens it from the command line too, finds ReadMe.txt
// beside it, draws its caption buttons, and both programs carry the version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelvaro_version.h"
#include "tests/window/program/caption_buttons.h"
#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/text_editor.h"
#include "tests/window/program/version_resource.h"
#include "tests/window/program/window_driver.h"

namespace {

using open_show::Ask;
using open_show::OpenDataFile;
using open_show::PickerCount;
using open_show::WaitForLoadToSettle;

// Drives the packaged program through its real window and compares what it shows with the expected
// texts. The sample is opened once through the dialog and once from the command line, and both
// ways go through the same checks of title, picker count and answers. Those checks need a started
// program whose load has settled. The version test starts nothing: it reads the resources of both
// programs in the package folder.
constexpr int kHelpCommand = 57670;

// The unzipped folder and what the package puts in it.
std::string PackageFolder() {
    // The package is wherever the configured program lies; cutting at the last backslash leaves
    // the folder without one, so callers add their own.
    const std::string program = WindowsPathOf(TestConfig().strKelvaroPath);
    return program.substr(0, program.find_last_of('\\'));
}
std::string SamplePath() { return PackageFolder() + "\\samples\\bus.txt"; }

// One query of each kind on the sample, with the answer the README gives.
struct SampleQuery {
    const wchar_t* start;
    const wchar_t* end;
    const wchar_t* answer;
};
// A leading $ marks a route, so the rows go station to station, station to route, route to station
// and route to route.
const SampleQuery kSampleQueries[] = {
    {L"火车站", L"机场", L"1 路到 人民广场 转 2 路到 西门 再转 3 路可达\r\n"},
    {L"火车站", L"$3", L"在本站乘坐 1 路到 人民广场 站转乘 2 路到 西门 站转乘 3 路\r\n"},
    {L"$5", L"火车站", L"乘本路车到 大学城 站转乘 1 路可达\r\n"},
    {L"$1", L"$3", L"在 人民广场 转 2 路到 西门 再转\r\n"},
};

class FirstRunTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, so tests wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void Start(const std::string& strArguments = "") {
        std::string strError;
        ASSERT_TRUE(m_program.Start(strError, "", "", strArguments)) << strError;
    }
    void ExpectSampleAnswers() {
        EXPECT_EQ(TextOf(m_program.MainWindow()), L"Kelvaro bus");
        EXPECT_EQ(PickerCount(m_program, open_show::kStart), 17) << "13 stations and 4 routes";
        for (const SampleQuery& query : kSampleQueries) {
            EXPECT_EQ(Ask(m_program, query.start, query.end), query.answer) << open_show::Gbk(query.start) << " → "
                                                                            << open_show::Gbk(query.end);
        }
    }

    CKelvaroProcess m_program;
};

TEST_F(FirstRunTest, OpensTheSampleAndAnswersEveryKindOfQuery) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(OpenDataFile(m_program, SamplePath())) << SamplePath();
    WaitForLoadToSettle(m_program, 700);
    ExpectSampleAnswers();
    // Asked again because the loop ended on the route-to-route row; the screenshot is to show the
    // station-to-station answer.
    Ask(m_program, kSampleQueries[0].start, kSampleQueries[0].end);
    const std::string strPath = SaveScreenshot(m_program.MainWindow(), "kelvaro-first-run");
    EXPECT_FALSE(strPath.empty());
    ::testing::Test::RecordProperty("screenshot", strPath);
    std::string strDetail;
    EXPECT_TRUE(CaptionButtonsAreGlyphs(m_program.MainWindow(), "kelvaro-first-run-caption", strDetail)) << strDetail;
}

TEST_F(FirstRunTest, OpensTheSampleNamedOnTheCommandLine) {
    // The quotes keep the path one argument when the folder's name has blanks.
    ASSERT_NO_FATAL_FAILURE(Start("\"" + SamplePath() + "\""));
    WaitForLoadToSettle(m_program, 700);
    ExpectSampleAnswers();
}

TEST_F(FirstRunTest, HelpOpensTheReadMeBesideTheProgram) {
    // Declared before the program starts, so it is in place when the help command runs and lasts
    // until the test ends.
    CTextFileEditVerb editVerb;
    ASSERT_NO_FATAL_FAILURE(Start());
    ::PostMessageW(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(kHelpCommand, 0), 0);
    HWND hEditor = nullptr;
    // The condition also stores the handle it finds, so the editor can be closed below; after a
    // timeout it is still null.
    const bool bOpened = WaitUntil([&] { return (hEditor = FindEditorWindow(m_program.ProcessId())) != nullptr; },
                                   15000);
    EXPECT_EQ(FindProcessWindow(m_program.ProcessId(), L"系统错误"), nullptr) << "the help command failed";
    if (hEditor) CloseEditor(hEditor);
    EXPECT_TRUE(bOpened) << "no editor showed ReadMe.txt; windows:" << VisibleCaptions();
}

// What Explorer's Properties show for each program.
TEST(PackageVersionTest, BothProgramsCarryTheVersionInChinese) {
    const struct {
        const char* file;
        const wchar_t* description;
    } programs[] = {
        {"Kelvaro.exe", L"Kelvaro 公交换乘查询"},
        {"kelvaro-query.exe", L"Kelvaro 公交换乘查询命令行工具"},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.file);
        CVersionResource version;
        std::string strError;
        ASSERT_TRUE(version.Read(PackageFolder() + "\\" + program.file, strError)) << strError;
        // The high word 0x0804 is the language and the low word 0x04b0 is code page 1200; the same
        // eight digits are the key of the string lookups below.
        EXPECT_EQ(version.Translations(), std::vector<DWORD>{0x080404b0}) << "zh-CN, Unicode";
        EXPECT_EQ(version.Value(L"080404b0", L"ProductName"), L"Kelvaro");
        EXPECT_EQ(version.Value(L"080404b0", L"FileDescription"), program.description);
        // The empty wide literal joins the macro's text into one wide string, which works only
        // while the macro is a string literal.
        EXPECT_EQ(version.Value(L"080404b0", L"FileVersion"), L"" KELVARO_VERSION);
        EXPECT_EQ(version.Value(L"080404b0", L"ProductVersion"), L"" KELVARO_VERSION);
        EXPECT_EQ(version.Value(L"080404b0", L"OriginalFilename"), open_show::Wide(program.file));
        // The numeric version is stored apart from the strings above, so it is checked on its own;
        // its fourth part is 0.
        EXPECT_EQ(version.FileVersion(), (std::vector<WORD>{KELVARO_VERSION_MAJOR, KELVARO_VERSION_MINOR,
                                                             KELVARO_VERSION_PATCH, 0}));
    }
}

}  // namespace
