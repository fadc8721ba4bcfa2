// The pinyin suggestion list under a picker, driven from outside as a rider
// types: "rmgc" in the start picker of the sample town shows 人民广场, Enter
// takes it without pressing Show, and Show then answers as for the name
// typed in full; Up, Down, Esc, a click and leaving the field; and, with
// Guangzhou's network when present, the time from a keystroke to the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/window/open_show/program_test.h"
#include "tests/window/program/png_writer.h"
#include "tests/window/program/screen_capture.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

std::vector<std::wstring> ListEntries(HWND hList) {
    return ItemTexts(hList, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

LRESULT Selection(HWND hList) {
    LRESULT lSelected = LB_ERR;
    SendWithDeadline(hList, LB_GETCURSEL, 0, 0, &lSelected);
    return lSelected;
}

class PinyinSuggestionTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        if (HasFatalFailure()) return;
        OpenAndWaitForLoad(FixturePath("../../samples/bus.txt"));
    }

    HWND StartEdit() const { return m_program.PickerEdit(kStart); }
    // Types into the start picker's field, emptied first, and waits for the
    // list to show; null when it does not.
    HWND TypeAndWaitForList(const std::wstring& text) {
        SetTextOf(m_program.Control(kStart), L"");
        TypeText(StartEdit(), text);
        WaitUntil([&] { return TextOf(m_program.Control(kStart)) == text && VisibleSuggestionList(m_program); });
        return VisibleSuggestionList(m_program);
    }
    bool WaitForListToClose() {
        return WaitUntil([&] { return VisibleSuggestionList(m_program) == nullptr; });
    }

    // The main window with the list under it, as a person sees them.
    void SaveScreenshotWithList(HWND hList, const std::string& name) {
        RECT window{};
        RECT list{};
        ::GetWindowRect(m_program.MainWindow(), &window);
        ::GetWindowRect(hList, &list);
        RECT both{};
        ::UnionRect(&both, &window, &list);
        CRgbImage image;
        ASSERT_TRUE(CaptureScreenRect(both, image));
        const std::string path = TestConfig().strOutputDir + "/" + name + ".png";
        EXPECT_TRUE(WritePng(WindowsPathOf(path), image));
        std::printf("screenshot: %s\n", path.c_str());
    }
};

TEST_F(PinyinSuggestionTest, RmgcEnterThenShowAnswersAsTheNameTypedInFull) {
    const std::wstring typedInFull = Ask(m_program, L"人民广场", L"机场");
    ASSERT_EQ(typedInFull, L"2 路到 西门 转 3 路可达\r\n");
    PressButton(m_program, kClear);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kResult)).empty(); }));

    HWND hList = TypeAndWaitForList(L"rmgc");
    ASSERT_NE(hList, nullptr) << "no suggestion list after rmgc";
    EXPECT_EQ(ListEntries(hList), std::vector<std::wstring>{L"人民广场"});
    EXPECT_EQ(Selection(hList), 0) << "the first entry is highlighted";
    SaveScreenshotWithList(hList, "pinyin_suggestions_rmgc");

    PostKeyPress(StartEdit(), VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"人民广场"; }));
    EXPECT_TRUE(WaitForListToClose());
    ::Sleep(300);
    EXPECT_EQ(TextOf(m_program.Control(kResult)), L"") << "Enter in the list does not press Show";

    ASSERT_TRUE(SetTextOf(m_program.Control(kEnd), L"机场"));
    PressButton(m_program, kShow);
    ASSERT_TRUE(WaitForShowEnabled(m_program));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kResult)) == typedInFull; }))
        << ::testing::PrintToString(TextOf(m_program.Control(kResult)));
    ExitAndExpectCodeZero(m_program);
}

TEST_F(PinyinSuggestionTest, UpDownMoveAndEnterTakesTheHighlightedEntry) {
    HWND hList = TypeAndWaitForList(L"y");
    ASSERT_NE(hList, nullptr);
    // 育 second, then three 园 of three characters in list order, then 东湖公园.
    EXPECT_EQ(ListEntries(hList),
              (std::vector<std::wstring>{L"体育中心", L"植物园", L"科技园", L"软件园", L"东湖公园"}));
    PostKeyPress(StartEdit(), VK_DOWN);
    PostKeyPress(StartEdit(), VK_DOWN);
    PostKeyPress(StartEdit(), VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return Selection(hList) == 1; }));
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"y") << "moving in the list leaves the field alone";
    PostKeyPress(StartEdit(), VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"植物园"; }));
    EXPECT_TRUE(WaitForListToClose());
    ExitAndExpectCodeZero(m_program);
}

TEST_F(PinyinSuggestionTest, EscClosesOnlyTheListAndAClickTakesAnEntry) {
    HWND hList = TypeAndWaitForList(L"j");
    ASSERT_NE(hList, nullptr);
    // 车 also reads ju.
    EXPECT_EQ(ListEntries(hList), (std::vector<std::wstring>{L"机场", L"火车站", L"科技园", L"软件园"}));
    PostKeyPress(StartEdit(), VK_ESCAPE);
    EXPECT_TRUE(WaitForListToClose());
    ::Sleep(300);
    EXPECT_TRUE(::IsWindow(m_program.MainWindow())) << "Esc in the list does not end the program";
    EXPECT_EQ(TextOf(m_program.Control(kStart)), L"j");

    hList = TypeAndWaitForList(L"j");
    ASSERT_NE(hList, nullptr);
    LRESULT lItemHeight = 0;
    ASSERT_TRUE(SendWithDeadline(hList, LB_GETITEMHEIGHT, 0, 0, &lItemHeight));
    const int y = static_cast<int>(lItemHeight + lItemHeight / 2);
    ::PostMessageW(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    ::PostMessageW(hList, WM_LBUTTONUP, 0, MAKELPARAM(5, y));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"火车站"; }));
    EXPECT_TRUE(WaitForListToClose());

    // Leaving the field closes the list.
    ASSERT_NE(TypeAndWaitForList(L"j"), nullptr);
    ::PostMessageW(m_program.MainWindow(), WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_TRUE(WaitForListToClose());
    ExitAndExpectCodeZero(m_program);
}

TEST_F(PinyinSuggestionTest, TextThatIsNotPinyinOpensNoList) {
    SetTextOf(m_program.Control(kStart), L"");
    TypeText(StartEdit(), L"$1");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(m_program.Control(kStart)) == L"$1"; }));
    ::Sleep(300);
    EXPECT_EQ(VisibleSuggestionList(m_program), nullptr);
    ExitAndExpectCodeZero(m_program);
}

// Not a check of speed (the benchmarks measure): the figures for the report.
TEST(PinyinSuggestionTiming, KeystrokeToListOnGuangzhou) {
    const std::string data = KELVARO_SHARED_DATA_DIR "/guangzhou_bus.txt";
    if (::GetFileAttributesA(WindowsPathOf(data).c_str()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << data << " is absent";
    }
    CKelvaroProcess program;
    std::string strError;
    ASSERT_TRUE(program.Start(strError)) << strError;
    ASSERT_TRUE(OpenDataFile(program, WindowsPathOf(data)));
    ASSERT_GT(WaitForLoadToSettle(program), 10000);
    HWND hEdit = program.PickerEdit(kStart);
    std::vector<double> times;
    for (const wchar_t* query : {L"rmgc", L"gzhcz", L"tyzx", L"bjl", L"shzh", L"xc", L"b"}) {
        SetTextOf(program.Control(kStart), L"");
        for (const wchar_t* p = query; *p != L'\0'; ++p) {
            LARGE_INTEGER frequency{}, before{}, after{};
            ::QueryPerformanceFrequency(&frequency);
            ::QueryPerformanceCounter(&before);
            // The program opens or updates the list while it handles the
            // character, so the list is up when the message is answered.
            ASSERT_TRUE(SendWithDeadline(hEdit, WM_CHAR, *p, 1));
            ::QueryPerformanceCounter(&after);
            ASSERT_TRUE(WaitUntil([&] { return VisibleSuggestionList(program) != nullptr; })) << "no list";
            times.push_back(1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                            static_cast<double>(frequency.QuadPart));
        }
    }
    SetTextOf(program.Control(kStart), L"");
    TypeText(hEdit, L"rm");
    ASSERT_TRUE(WaitUntil([&] { return VisibleSuggestionList(program) != nullptr; }));
    HWND hList = VisibleSuggestionList(program);
    EXPECT_GE(ListEntries(hList).size(), 10u) << "at least ten rows where the network has them";
    RECT window{};
    RECT list{};
    RECT both{};
    ::GetWindowRect(program.MainWindow(), &window);
    ::GetWindowRect(hList, &list);
    ::UnionRect(&both, &window, &list);
    CRgbImage image;
    if (CaptureScreenRect(both, image)) WritePng(WindowsPathOf(TestConfig().strOutputDir + "/pinyin_suggestions_guangzhou_rm.png"), image);
    // The same round trip for a character that opens no list, for scale.
    std::vector<double> plain;
    SetTextOf(program.Control(kStart), L"");
    for (int i = 0; i < 10; ++i) {
        LARGE_INTEGER frequency{}, before{}, after{};
        ::QueryPerformanceFrequency(&frequency);
        ::QueryPerformanceCounter(&before);
        ASSERT_TRUE(SendWithDeadline(hEdit, WM_CHAR, L'人', 1));
        ::QueryPerformanceCounter(&after);
        plain.push_back(1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                        static_cast<double>(frequency.QuadPart));
    }
    std::sort(plain.begin(), plain.end());
    std::printf("a keystroke that opens no list: median %.2f ms\n", plain[plain.size() / 2]);
    std::printf("keystroke to list shown on Guangzhou: first %.2f ms (the list built), then", times.front());
    std::vector<double> rest(times.begin() + 1, times.end());
    std::sort(rest.begin(), rest.end());
    std::printf(" median %.2f ms, worst %.2f ms over %zu keystrokes\n", rest[rest.size() / 2], rest.back(),
                rest.size());
    ExitAndExpectCodeZero(program);
}

}  // namespace
}  // namespace open_show
