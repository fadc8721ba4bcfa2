// Data files saved in UTF-8 and UTF-16 (with and without a byte-order mark),
// opened in the window: the pickers and answers of the same network in GBK;
// GBK files whose characters happen to be valid UTF-8, read as GBK; and a
// malformed line that ends the load with a message naming it while the
// routes before it stay.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

std::string Utf16Le(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

const wchar_t kNetwork[] = L"1 火车站 人民广场 市政府\r\n2 人民广场 西门 機場\r\n";

class EncodedFileTest : public RunningProgramTest {};

TEST_F(EncodedFileTest, Utf8AndUtf16FilesGiveTheNetworkOfTheirText) {
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"utf8.txt", Utf8(kNetwork)},
        {"utf8_bom.txt", "\xEF\xBB\xBF" + Utf8(kNetwork)},
        {"utf16le.txt", "\xFF\xFE" + Utf16Le(kNetwork)},
        {"utf16le_without_mark.txt", Utf16Le(kNetwork)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        OpenAndWaitForLoad(WriteTestFile(file.name, file.bytes));
        EXPECT_EQ(WaitForWindow(m_program, L"系统错误", 500), nullptr) << "a valid file gives no message";
        const std::vector<std::wstring> expected = {L"$1", L"火车站", L"人民广场", L"市政府", L"$2", L"西门", L"機場"};
        std::vector<std::wstring> entries = PickerEntries(m_program, kStart);
        std::sort(entries.begin(), entries.end());
        std::vector<std::wstring> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(entries, sorted);
        EXPECT_EQ(Ask(m_program, L"火车站", L"機場"), L"1 路到 人民广场 转 2 路可达\r\n");
    }
    ExitAndExpectCodeZero(m_program);
}

// Plain GBK (the literals are GBK) whose characters are valid 2-byte UTF-8
// sequences: 路 C2 B7, 站 D5 BE, 沙 C9 B3, 学 D1 A7, 院 D4 BA.
TEST_F(EncodedFileTest, GbkOfCharactersThatAreValidUtf8IsReadAsGbk) {
    const struct {
        const char* name;
        std::string bytes;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* answer;
    } files[] = {
        {"gbk_two_byte.txt", "1路 沙头 学院 医院 山头 沙头站 新村\r\n2路 新村 学院\r\n", L"沙头", L"学院", L"1路 路可直达\r\n"},
        {"gbk_town.txt", "1路(站1--站3) 站1 站2 站3\r\n2路(站3--站5) 站3 站4 站5\r\n", L"站1", L"站5",
         L"1路(站1--站3) 路到 站3 转 2路(站3--站5) 路可达\r\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        OpenAndWaitForLoad(WriteTestFile(file.name, file.bytes));
        EXPECT_EQ(WaitForWindow(m_program, L"系统错误", 500), nullptr) << "a GBK file gives no message";
        EXPECT_EQ(Ask(m_program, file.from, file.to), file.answer);
    }
    ExitAndExpectCodeZero(m_program);
}

TEST_F(EncodedFileTest, AMalformedLineEndsTheLoadWithAMessageNamingIt) {
    const std::string bytes = "\xEF\xBB\xBF" + Utf8(L"1 甲 乙\r\n2 乙 丙\r\n3 丙 ") + "\xFF" + Utf8(L" 丁\r\n4 丁 戊\r\n");
    ASSERT_TRUE(OpenDataFile(m_program, WriteTestFile("malformed_utf8.txt", bytes)));
    HWND hMessage = WaitForWindow(m_program, L"系统错误");
    ASSERT_NE(hMessage, nullptr) << "no message box";
    EXPECT_TRUE(HasStaticTextContaining(hMessage, L"数据文件第 3 行不是有效的 UTF-8 文本，读到此行为止。"));
    ClickButton(hMessage, IDOK);
    EXPECT_TRUE(WaitForNoWindow(m_program, L"系统错误"));
    WaitForLoadToSettle(m_program, 700);
    EXPECT_EQ(Ask(m_program, L"甲", L"丙"), L"1 路到 乙 转 2 路可达\r\n");
    EXPECT_EQ(Ask(m_program, L"甲", L"戊"), L"无法查到合适的路线！");
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
