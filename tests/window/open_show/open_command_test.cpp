// The open command in the window: the real file dialog and its list of file
// types, the pickers' lists after a load, the title, emptying before a
// second file, cancelling, a file that cannot be read, and the data file
// left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/png_writer.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/screen_capture.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

// A window's texts for a failure message, as GBK bytes.
std::string TextsOf(const std::vector<std::wstring>& texts) {
    std::string all;
    for (const std::wstring& text : texts) all += Gbk(text) + " | ";
    return all;
}

class OpenCommandTest : public RunningProgramTest {
protected:
    void Open(const std::string& path) { OpenAndWaitForLoad(path); }
    bool IsEnabled(int nID) const { return ::IsWindowEnabled(m_program.Control(nID)) != FALSE; }
    std::wstring Title() const { return TextOf(m_program.MainWindow()); }
};

std::vector<std::wstring> Sorted(std::vector<std::wstring> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The list is in the control's own order: each entry sorts at or after the
// one before it, letter case ignored, by the system's collation.
void ExpectSortedByTheSystem(const std::vector<std::wstring>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_NE(::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, entries[i - 1].c_str(), -1,
                                   entries[i].c_str(), -1),
                  CSTR_GREATER_THAN)
            << "entry " << i << " sorts before the one above it";
    }
}

TEST_F(OpenCommandTest, ExampleNetworkThroughTheFileDialogFillsBothPickers) {
    Open(FixturePath("five_routes.txt"));
    const std::vector<std::wstring> start = PickerEntries(m_program, kStart);
    EXPECT_EQ(Sorted(start), Sorted(FiveRouteEntries()));
    ExpectSortedByTheSystem(start);
    EXPECT_EQ(PickerEntries(m_program, kEnd), start);
    EXPECT_EQ(Title(), L"Kelvaro five_routes");
    EXPECT_TRUE(IsEnabled(kShow));
    EXPECT_TRUE(IsEnabled(kClear));
}

// Routes marked, every route's entry even when the name repeats, stations
// once each with letter case ignored (the first spelling stays), and a
// station equal to a route entry left out.
TEST_F(OpenCommandTest, PickersListRoutesMarkedAndStationsOnceIgnoringCase) {
    const std::string path = WriteTestFile("case_duplicates.txt", Gbk(L"12 A a B\r\n$X b 甲 乙\r\n12 $12 C 甲\r\n"));
    Open(path);
    const std::vector<std::wstring> start = PickerEntries(m_program, kStart);
    EXPECT_EQ(Sorted(start), Sorted({L"$12", L"$12", L"$$X", L"A", L"B", L"C", L"甲", L"乙"}));
    ExpectSortedByTheSystem(start);
    EXPECT_EQ(PickerEntries(m_program, kEnd), start);
}

// The title names the file without folder and last extension; a name typed
// without an extension gets .txt.
TEST_F(OpenCommandTest, TitleNamesTheChosenFile) {
    const std::string bytes = ReadFileBytes(FixturePath("five_routes.txt"));
    struct Case {
        std::string fileName;
        std::string typed;
        std::wstring title;
    };
    const Case cases[] = {
        {"bus.txt", "bus.txt", L"Kelvaro bus"},
        {"a.b.txt", "a.b.txt", L"Kelvaro a.b"},
        {"typed.txt", "typed", L"Kelvaro typed"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTestFile(c.fileName, bytes);
        const std::string typed = path.substr(0, path.size() - c.fileName.size()) + c.typed;
        Open(typed);
        EXPECT_EQ(Title(), c.title) << c.typed;
        EXPECT_EQ(PickerCount(m_program, kStart), 10) << "loaded: " << c.typed;
    }
}

// The file dialog's list of types (control 0x470 in either layout of the
// system's dialog): each kind of file the window opens, by its name and
// endings, then all of them together. The screenshot shows the list open.
TEST_F(OpenCommandTest, FileTypesAreEveryFormatTheWindowOpens) {
    constexpr int kFileTypeCombo = 0x470;
    const std::vector<std::wstring> expected = {
        L"文本文档 (*.txt)",
        L"GTFS 数据 (*.zip)",
        L"CPTOND-2025 站点图层 (*_stops.dbf)",
        L"OpenStreetMap 数据 (*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz;*.pbf)",
        L"所有可打开的文件",
    };
    HWND hFileDialog = ShowFileDialog(m_program);
    ASSERT_NE(hFileDialog, nullptr);
    const HWND hTypes = ::GetDlgItem(hFileDialog, kFileTypeCombo);
    ASSERT_NE(hTypes, nullptr);
    EXPECT_EQ(ItemTexts(hTypes, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT), expected);
    LRESULT lChosen = -1;
    EXPECT_TRUE(SendWithDeadline(hTypes, CB_GETCURSEL, 0, 0, &lChosen));
    EXPECT_EQ(lChosen, 0) << "data files are offered first";

    LRESULT lItemHeight = 0;
    if (SendWithDeadline(hTypes, CB_SHOWDROPDOWN, TRUE, 0) &&
        SendWithDeadline(hTypes, CB_GETITEMHEIGHT, 0, 0, &lItemHeight)) {
        ::Sleep(300);
        RECT dialog{};
        RECT list{};
        ::GetWindowRect(hFileDialog, &dialog);
        ::GetWindowRect(hTypes, &list);
        list.bottom += static_cast<LONG>(lItemHeight) * static_cast<LONG>(expected.size() + 1);
        RECT both{};
        ::UnionRect(&both, &dialog, &list);
        CRgbImage image;
        const std::string path = TestConfig().strOutputDir + "/open-dialog-file-types.png";
        if (CaptureScreenRect(both, image) && WritePng(WindowsPathOf(path), image)) {
            std::printf("screenshot: %s\n", path.c_str());
        }
        SendWithDeadline(hTypes, CB_SHOWDROPDOWN, FALSE, 0);
    }
    ASSERT_TRUE(CancelFileDialog(m_program, hFileDialog));
}

TEST_F(OpenCommandTest, CancellingChangesNothing) {
    HWND hFileDialog = ShowFileDialog(m_program);
    ASSERT_NE(hFileDialog, nullptr);
    ASSERT_TRUE(CancelFileDialog(m_program, hFileDialog));
    EXPECT_EQ(Title(), L"Kelvaro");
    EXPECT_FALSE(IsEnabled(kShow));
    EXPECT_FALSE(IsEnabled(kClear));

    Open(FixturePath("five_routes.txt"));
    const std::wstring answer = Ask(m_program, L"甲", L"乙");
    const std::vector<std::wstring> entries = PickerEntries(m_program, kStart);
    hFileDialog = ShowFileDialog(m_program);
    ASSERT_NE(hFileDialog, nullptr);
    ASSERT_TRUE(CancelFileDialog(m_program, hFileDialog));
    EXPECT_EQ(Title(), L"Kelvaro five_routes");
    EXPECT_TRUE(IsEnabled(kShow));
    EXPECT_TRUE(IsEnabled(kClear));
    EXPECT_EQ(PickerEntries(m_program, kStart), entries);
    EXPECT_EQ(TextOf(m_program.PickerEdit(kStart)), L"甲");
    EXPECT_EQ(TextOf(m_program.PickerEdit(kEnd)), L"乙");
    EXPECT_EQ(TextOf(m_program.Control(kResult)), answer);
    EXPECT_EQ(Ask(m_program, L"甲", L"丙"), L"1 路到 乙 转 5 路可达\r\n1 路到 乙 转 2 路可达\r\n") << "the table is whole";
}

// Over a loaded table a new file empties pickers, texts and table first;
// over an empty table (an empty file was opened) what the pickers hold stays.
TEST_F(OpenCommandTest, SecondFileReplacesALoadedTableOnly) {
    Open(WriteTestFile("empty.txt", ""));
    EXPECT_EQ(Title(), L"Kelvaro empty");
    EXPECT_TRUE(IsEnabled(kShow)) << "an empty file still enables Show";
    EXPECT_TRUE(IsEnabled(kClear));
    SetTextOf(m_program.PickerEdit(kStart), L"甲");

    Open(FixturePath("five_routes.txt"));
    EXPECT_EQ(TextOf(m_program.PickerEdit(kStart)), L"甲") << "the table was empty: the typed text stays";
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"1 路可直达\r\n");

    Open(WriteTestFile("other.txt", Gbk(L"9 子 丑\r\n")));
    EXPECT_EQ(Sorted(PickerEntries(m_program, kStart)), Sorted({L"$9", L"子", L"丑"}));
    EXPECT_EQ(TextOf(m_program.PickerEdit(kStart)), L"");
    EXPECT_EQ(TextOf(m_program.PickerEdit(kEnd)), L"");
    EXPECT_EQ(TextOf(m_program.Control(kResult)), L"");
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), L"无法查到合适的路线！") << "no route of the first file is left";
    EXPECT_EQ(Ask(m_program, L"子", L"丑"), L"9 路可直达\r\n");
}

// A file that cannot be read: a typed name of a missing file (the dialog
// lets it through) and a file another program holds open. The message names
// the file and the reason; the title and buttons are as the open command set
// them, and nothing was loaded. (Names are typed whole: Wine's dialog adds
// the default extension only when a file with it exists.)
TEST_F(OpenCommandTest, FileThatCannotBeReadIsReportedByNameAndReason) {
    const std::string held = WriteTestFile("held_open.txt", Gbk(L"1 甲 乙\r\n"));
    HANDLE hHeld = ::CreateFileW(Wide(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    struct Case {
        std::string path;
        std::wstring reason;
        std::wstring title;
    };
    const Case cases[] = {
        {OutputPath("no_such_file.txt"), L"文件不存在", L"Kelvaro no_such_file"},
        {held, L"文件正被另一个程序使用", L"Kelvaro held_open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HWND hFileDialog = ShowFileDialog(m_program);
        ASSERT_NE(hFileDialog, nullptr);
        ASSERT_TRUE(ConfirmFileDialog(m_program, hFileDialog, c.path));
        HWND hMessage = WaitForWindow(m_program, L"系统错误");
        ASSERT_NE(hMessage, nullptr) << "no message box";
        EXPECT_TRUE(HasStaticTextContaining(hMessage, Wide(c.path)))
            << "the file is named: " << TextsOf(::StaticTexts(hMessage));
        EXPECT_TRUE(HasStaticTextContaining(hMessage, c.reason)) << TextsOf(::StaticTexts(hMessage));
        EXPECT_GT(RedPixelCount(hMessage), 0) << "the error icon";
        ClickButton(hMessage, IDOK);
        EXPECT_TRUE(WaitForNoWindow(m_program, L"系统错误"));
        EXPECT_EQ(Title(), c.title);
        EXPECT_TRUE(IsEnabled(kShow));
        EXPECT_TRUE(IsEnabled(kClear));
        EXPECT_EQ(PickerCount(m_program, kStart), 0);
    }
    ::CloseHandle(hHeld);
}

// The coordinates file beside a data file (same name, .geojson) is read
// after the routes: one that cannot be used is one line in the result box,
// naming it and why, and the network answers as without it; a usable one
// and a missing one say nothing. The message never stops the load.
TEST_F(OpenCommandTest, CoordinatesFileBesideTheDataFileIsReadAfterTheRoutes) {
    const std::string usable = R"({"type":"FeatureCollection","features":[{"type":"Feature",)"
                               R"("geometry":{"type":"Point","coordinates":[113.25,23.125]},)"
                               R"("properties":{"name":"\u7532"}}]})";
    struct Case {
        const char* name;
        const char* coordinates;  // null: no coordinates file
        const wchar_t* reason;    // null: no line
    };
    const Case cases[] = {
        {"coords_usable", usable.c_str(), nullptr},
        {"coords_missing", nullptr, nullptr},
        {"coords_nan", "{\"type\":\"FeatureCollection\",\r\n\"features\":[NaN]}", L"第 2 行不是有效的 JSON"},
        {"coords_list", "[]", L"不是 GeoJSON 的 FeatureCollection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = WriteTestFile(std::string(c.name) + ".txt", Gbk(L"1 甲 乙 丙\r\n2 丙 丁\r\n"));
        const std::string coordinates = OutputPath(std::string(c.name) + ".geojson");
        ::DeleteFileA(coordinates.c_str());
        if (c.coordinates != nullptr) WriteTestFile(std::string(c.name) + ".geojson", c.coordinates);
        Open(data);
        if (c.reason != nullptr) {
            const std::wstring line = L"无法使用坐标文件“" + Wide(coordinates) + L"”：" + c.reason + L"。";
            EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kResult)) == line; }))
                << Gbk(TextOf(m_program.Control(kResult)));
        } else {
            ::Sleep(300);
            EXPECT_EQ(TextOf(m_program.Control(kResult)), L"");
        }
        EXPECT_EQ(Title(), L"Kelvaro " + Wide(c.name));
        EXPECT_EQ(Ask(m_program, L"甲", L"丁"), L"1 路到 丙 转 2 路可达\r\n");
    }
}

// The program only reads a data file: bytes and modification time are the
// same after a load and after the program has ended.
TEST_F(OpenCommandTest, DataFileIsNeverWritten) {
    const std::string path = WriteTestFile("untouched.txt", ReadFileBytes(FixturePath("five_routes.txt")));
    const std::string bytesBefore = ReadFileBytes(path);
    FILETIME timeBefore{};
    ASSERT_TRUE(LastWriteTime(path, timeBefore));
    ::Sleep(1100);   // a write now would show in the time, even at coarse resolution

    Open(path);
    EXPECT_EQ(Ask(m_program, L"甲", L"戊"), L"无法查到合适的路线！");
    FILETIME timeAfter{};
    ASSERT_TRUE(LastWriteTime(path, timeAfter));
    EXPECT_EQ(::CompareFileTime(&timeBefore, &timeAfter), 0);
    EXPECT_EQ(ReadFileBytes(path), bytesBefore);

    ExitAndExpectCodeZero(m_program);
    ASSERT_TRUE(LastWriteTime(path, timeAfter));
    EXPECT_EQ(::CompareFileTime(&timeBefore, &timeAfter), 0);
    EXPECT_EQ(ReadFileBytes(path), bytesBefore);
}

}  // namespace
}  // namespace open_show
