// A feed opened from the window: New York's subway GTFS zip from the shared
// data is chosen in the open dialog, imported, asked a question and saved
// as a data file and its coordinates file, whose bytes must be
// kelvaro-query.exe's own; and a feed that cannot be read leaves the network
// that was open alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "res/resource.h"
#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

constexpr DWORD kConversionDeadlineMs = 120000;

// Runs a command line and waits for it; answers its exit code, or -1 when
// it could not start or did not end in time.
long RunToEnd(std::string commandLine, DWORD dwTimeoutMs) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return -1;
    }
    DWORD dwExitCode = STILL_ACTIVE;
    if (::WaitForSingleObject(process.hProcess, dwTimeoutMs) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.hProcess, &dwExitCode)) {
        ::TerminateProcess(process.hProcess, 1);
        dwExitCode = static_cast<DWORD>(-1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<long>(dwExitCode);
}

// The shared data's subway feed as a Windows path; empty when it is absent.
std::string SubwayFeed() {
    const std::string feed = WindowsPathOf(KELVARO_SHARED_DATA_DIR "/gtfs/nyc_subway.zip");
    return std::ifstream(feed, std::ios::binary).good() ? feed : std::string();
}

// The coordinates file beside a data file: "x.txt" -> "x.geojson".
std::string GeojsonBeside(const std::string& dataPath) { return dataPath.substr(0, dataPath.rfind('.')) + ".geojson"; }

// The window saved both files as kelvaro-query wrote them beside expected.
void ExpectSameFilesAsKelvaroQuery(const std::string& saved, const std::string& expected) {
    EXPECT_TRUE(ReadFileBytes(saved) == ReadFileBytes(expected)) << "the saved file differs from kelvaro-query's";
    const std::string coordinates = ReadFileBytes(GeojsonBeside(saved));
    EXPECT_FALSE(coordinates.empty()) << "no coordinates file beside the saved one";
    EXPECT_TRUE(coordinates == ReadFileBytes(GeojsonBeside(expected)))
        << "the saved coordinates file differs from kelvaro-query's";
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

class FeedOpenTest : public RunningProgramTest {
protected:
    std::wstring Title() const { return TextOf(m_program.MainWindow()); }
    // Opens the feed through the file dialog and waits until its network is
    // loaded under its own title.
    void OpenFeedAndWaitForLoad(const std::string& windowsPath, const std::wstring& title) {
        ASSERT_TRUE(OpenDataFile(m_program, windowsPath));
        ASSERT_TRUE(WaitUntil([&] { return Title() == title; }, kConversionDeadlineMs)) << Gbk(Title());
        WaitForLoadToSettle(m_program, 700);
    }
    // The save command as its menu item sends it; its dialog, or null when
    // none appears (the window's menu is not readable from another process
    // under Wine, so whether there is anything to save shows this way).
    HWND ShowSaveDialog(DWORD dwTimeoutMs) {
        ::PostMessageW(m_program.MainWindow(), WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE_DATA, 0), 0);
        return WaitForFileDialog(m_program, dwTimeoutMs);
    }
    bool NothingToSave() { return ShowSaveDialog(2000) == nullptr; }
};

TEST_F(FeedOpenTest, SubwayZipOpensAnswersAndSavesKelvaroQuerysBytes) {
    const std::string feed = SubwayFeed();
    if (feed.empty()) GTEST_SKIP() << "the shared data's subway feed is absent";
    const std::string expected = OutputPath("nyc_subway_by_kelvaro_query.txt");
    const std::string command = "\"" + WindowsPathOf(KELVARO_QUERY_EXE) + "\" --import-gtfs \"" + feed + "\" -o \"" +
                                expected + "\"";
    ASSERT_EQ(RunToEnd(command, kConversionDeadlineMs), 0) << command;
    EXPECT_TRUE(NothingToSave()) << "nothing imported yet";

    OpenFeedAndWaitForLoad(feed, L"Kelvaro nyc_subway");
    EXPECT_EQ(PickerCount(m_program, kEnd), 29 + 446) << "29 lines and 446 stations";
    EXPECT_EQ(TextOf(m_program.Control(kResult)).rfind(L"转换完成：线路 29 条", 0), 0u)
        << "the import's summary: " << Gbk(TextOf(m_program.Control(kResult)));
    EXPECT_EQ(TextOf(m_program.Control(kResult)).find(L"坐标文件"), std::wstring::npos)
        << "the feed's own coordinates are usable";
    EXPECT_FALSE(SaveScreenshot(m_program.MainWindow(), "feed_nyc_subway_imported").empty());
    const std::wstring answer = Ask(m_program, L"Flushing-Main_St", L"Coney_Island-Stillwell_Av");
    EXPECT_NE(answer.find(L"7 路到 Times_Sq-42_St 转 Q 路可达\r\n"), std::wstring::npos) << Gbk(answer);
    EXPECT_FALSE(SaveScreenshot(m_program.MainWindow(), "feed_nyc_subway").empty());

    const std::string saved = OutputPath("nyc_subway_saved_from_window.txt");
    ::DeleteFileA(saved.c_str());
    ::DeleteFileA(GeojsonBeside(saved).c_str());
    HWND hSaveDialog = ShowSaveDialog(15000);
    ASSERT_NE(hSaveDialog, nullptr);
    EXPECT_EQ(TextOf(FileNameField(hSaveDialog)), L"nyc_subway.txt") << "the feed's name is proposed";
    ASSERT_TRUE(ConfirmFileDialog(m_program, hSaveDialog, saved));
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(saved).empty(); }));
    ExpectSameFilesAsKelvaroQuery(saved, expected);
    EXPECT_EQ(Title(), L"Kelvaro nyc_subway");

    // A data file opened next leaves nothing to save.
    OpenAndWaitForLoad(FixturePath("five_routes.txt"));
    EXPECT_TRUE(NothingToSave());
    ExitAndExpectCodeZero(m_program);
}

TEST_F(FeedOpenTest, FeedThatCannotBeReadKeepsTheOpenNetwork) {
    OpenAndWaitForLoad(FixturePath("five_routes.txt"));
    const std::vector<std::wstring> entries = PickerEntries(m_program, kStart);
    const std::string feed = OutputPath("not_a_feed.zip");
    ASSERT_TRUE(WriteFileBytes(feed, "these bytes are no zip file\r\n"));

    ASSERT_TRUE(OpenDataFile(m_program, feed));
    HWND hMessage = WaitForWindow(m_program, L"系统错误", kConversionDeadlineMs);
    ASSERT_NE(hMessage, nullptr) << "no message box";
    EXPECT_TRUE(HasStaticTextContaining(hMessage, L"无法读取 GTFS 数据“"));
    EXPECT_TRUE(HasStaticTextContaining(hMessage, Wide(feed)));
    EXPECT_TRUE(HasStaticTextContaining(hMessage, L"不是 zip 文件，或 zip 文件已损坏"));
    EXPECT_FALSE(SaveScreenshot(hMessage, "feed_not_a_zip").empty());
    ClickButton(hMessage, IDOK);
    ASSERT_TRUE(WaitForNoWindow(m_program, L"系统错误"));

    EXPECT_EQ(Title(), L"Kelvaro five_routes");
    EXPECT_EQ(PickerEntries(m_program, kStart), entries);
    EXPECT_TRUE(NothingToSave());
    EXPECT_NE(Ask(m_program, L"甲", L"乙"), L"") << "the old network still answers";
    ExitAndExpectCodeZero(m_program);
}

// The project's own small feeds of the other formats: the window's network,
// saved, is kelvaro-query.exe's conversion of the same feed byte for byte.
TEST_F(FeedOpenTest, EveryFormatSavesKelvaroQuerysBytes) {
    struct FormatCase {
        const char* fixture;  // under tests/fixtures, the file the dialog is given
        const char* command;  // kelvaro-query's import of it
        const char* source;   // what that command is given
        const wchar_t* title;
    };
    const FormatCase cases[] = {
        {"osm/small_town.osm.pbf", "--import-osm", "osm/small_town.osm.pbf", L"Kelvaro small_town"},
        {"cptond/small_city/bus/sc_bus_stops.dbf", "--import-cptond", "cptond/small_city/bus",
         L"Kelvaro bus"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string expected = OutputPath("feed_by_kelvaro_query.txt");
        const std::string command = "\"" + WindowsPathOf(KELVARO_QUERY_EXE) + "\" " + c.command + " \"" +
                                    FixturePath(c.source) + "\" -o \"" + expected + "\"";
        ASSERT_EQ(RunToEnd(command, kConversionDeadlineMs), 0) << command;
        OpenFeedAndWaitForLoad(FixturePath(c.fixture), c.title);
        EXPECT_GT(PickerCount(m_program, kStart), 0);
        const std::string saved = OutputPath("feed_saved_from_window.txt");
        ::DeleteFileA(saved.c_str());
        ::DeleteFileA(GeojsonBeside(saved).c_str());
        HWND hSaveDialog = ShowSaveDialog(15000);
        ASSERT_NE(hSaveDialog, nullptr);
        ASSERT_TRUE(ConfirmFileDialog(m_program, hSaveDialog, saved));
        ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(saved).empty(); }));
        ExpectSameFilesAsKelvaroQuery(saved, expected);
    }
    ExitAndExpectCodeZero(m_program);
}

// The coordinates file is written first: when it cannot be (a folder holds
// its name), the message names it and why, as for the data file, and no
// data file is written.
TEST_F(FeedOpenTest, CoordinatesFileThatCannotBeSavedStopsTheSave) {
    OpenFeedAndWaitForLoad(FixturePath("osm/small_town.osm.pbf"), L"Kelvaro small_town");
    const std::string saved = OutputPath("blocked_by_folder.txt");
    ::DeleteFileA(saved.c_str());
    ::CreateDirectoryA(GeojsonBeside(saved).c_str(), nullptr);
    HWND hSaveDialog = ShowSaveDialog(15000);
    ASSERT_NE(hSaveDialog, nullptr);
    ASSERT_TRUE(ConfirmFileDialog(m_program, hSaveDialog, saved));
    HWND hMessage = WaitForWindow(m_program, L"系统错误");
    ASSERT_NE(hMessage, nullptr) << "no message box";
    EXPECT_TRUE(HasStaticTextContaining(hMessage, L"无法保存坐标文件“" + Wide(GeojsonBeside(saved)) + L"”："));
    ClickButton(hMessage, IDOK);
    ASSERT_TRUE(WaitForNoWindow(m_program, L"系统错误"));
    EXPECT_EQ(::GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES) << "the data file was written";
    ExitAndExpectCodeZero(m_program);
}

// Kelvaro.exe PATH ("Open with", a file dropped on the program) imports a
// feed as the open dialog does.
TEST_F(FeedOpenTest, FeedOnTheCommandLineOpensAsFromTheDialog) {
    const std::string feed = FixturePath("osm/small_town.osm.pbf");
    OpenFeedAndWaitForLoad(feed, L"Kelvaro small_town");
    const std::vector<std::wstring> entries = PickerEntries(m_program, kStart);
    ExitAndExpectCodeZero(m_program);

    CKelvaroProcess started;
    std::string strError;
    ASSERT_TRUE(started.Start(strError, "", "", "\"" + feed + "\"")) << strError;
    ASSERT_TRUE(WaitUntil([&] { return TextOf(started.MainWindow()) == L"Kelvaro small_town"; },
                          kConversionDeadlineMs));
    WaitForLoadToSettle(started, 700);
    EXPECT_EQ(PickerEntries(started, kStart), entries);
    ExitAndExpectCodeZero(started);
}

// A data file opened while a feed is being imported is what stays: the
// import stops, or its outcome, should it come after all, is dropped.
TEST_F(FeedOpenTest, DataFileOpenedDuringAnImportStays) {
    const std::string feed = SubwayFeed();
    if (feed.empty()) GTEST_SKIP() << "the shared data's subway feed is absent";
    ASSERT_TRUE(OpenDataFile(m_program, feed));
    OpenAndWaitForLoad(FixturePath("five_routes.txt"));
    // Long enough for the import to have ended many times over.
    ::Sleep(3000);
    EXPECT_EQ(Title(), L"Kelvaro five_routes");
    EXPECT_EQ(Sorted(PickerEntries(m_program, kStart)), Sorted(FiveRouteEntries()));
    EXPECT_TRUE(NothingToSave());
    ExitAndExpectCodeZero(m_program);
}

// The suggestion list open while the import runs holds the old network's
// names: the new network closes it and empties the field it was under.
TEST_F(FeedOpenTest, SuggestionListOfTheOldNetworkClosesWhenTheFeedLoads) {
    const std::string feed = SubwayFeed();
    if (feed.empty()) GTEST_SKIP() << "the shared data's subway feed is absent";
    OpenAndWaitForLoad(FixturePath("../../samples/bus.txt"));
    ASSERT_TRUE(OpenDataFile(m_program, feed));
    TypeText(m_program.PickerEdit(kStart), L"rmgc");
    ASSERT_TRUE(WaitUntil([&] { return VisibleSuggestionList(m_program) != nullptr; }));
    ASSERT_NE(Title().find(L"（正在导入…"), std::wstring::npos) << "the import ended before the list opened";
    ASSERT_TRUE(WaitUntil([&] { return Title() == L"Kelvaro nyc_subway"; }, kConversionDeadlineMs));
    EXPECT_TRUE(WaitUntil([&] { return VisibleSuggestionList(m_program) == nullptr; }));
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"");
    ExitAndExpectCodeZero(m_program);
}

TEST_F(FeedOpenTest, ExitDuringAnImportEndsTheProgram) {
    const std::string feed = SubwayFeed();
    if (feed.empty()) GTEST_SKIP() << "the shared data's subway feed is absent";
    ASSERT_TRUE(OpenDataFile(m_program, feed));
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
