// The data-file loader: the line and field rules, picker entries, and what
// happens when a file cannot be read or a picker is full.
#include <gtest/gtest.h>

#include <algorithm>

#include "route/route_loader.h"
#include "tests/unit/test_support.h"

namespace {

// Each test feeds bytes or a path to the loader through a fresh TestLoaderOwner and then inspects
// what the owner holds: its table, its two pickers and its counts of reports and exit requests.
// The line rules are a table of LineCase entries run by one parameterized test, which compares the
// table written out as text. The picker tests compare sorted entries, and the failure tests check
// which state is left and what was reported.
struct LineCase {
    const char* name;
    std::string bytes;
    std::string table;  // DescribeTable of the result
};

class LoaderLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LoaderLineTest, ReadsTheTableTheRulesGive) {
    TestLoaderOwner owner;
    owner.LoadBytes(GetParam().bytes);
    EXPECT_EQ(DescribeTable(owner.m_table), GetParam().table);
}

// A name of 5000 bytes shows that a long line arrives whole: the longLine case expects one route
// with two stations, not pieces of it.
const std::string kLongStation(5000, 'x');

// In the expected text each bracket is one line of the file, its route name first: " 12 A B" gives
// [|12|A|B], because the text before the first blank is the name and here it is empty. Strings
// with NUL bytes carry an explicit length, since a plain literal would end at the first NUL.
// Literals are split after \x1A and \xBF because a hex escape would swallow the digits that
// follow. The name of each case becomes part of a test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, LoaderLineTest, ::testing::Values(
    LineCase{"simple", "12 A B C\n", "[12|A|B|C]"},
    LineCase{"emptyLines", "\n\n1 A\n", "[][][1|A]"},
    LineCase{"blanksOnly", "   \n", "[]"},
    LineCase{"otherWhitespaceOnly", "\t\v\n", "[]"},
    LineCase{"tabBeforeFirstBlank", "\t \n", "[\t]"},
    LineCase{"noBlank", "12\n", "[|12]"},
    LineCase{"leadingBlank", " 12 A B\n", "[|12|A|B]"},
    LineCase{"nameOnly", "12 \n", "[12]"},
    LineCase{"runsOfBlanks", "12   A    B  \n", "[12|A|B]"},
    LineCase{"tabInName", "12\tA B\n", "[12\tA|B]"},
    LineCase{"tabInStation", "12 A\tB\n", "[12|A\tB]"},
    LineCase{"tabBeforeBlank", "12 A\t B\n", "[12|A\t|B]"},
    LineCase{"crlfLikeLf", "1 A\r\n2 B\r\n", "[1|A][2|B]"},
    LineCase{"loneCrStays", "1 A\r2 B\r", "[1|A\r2|B]"},
    LineCase{"crInsideStation", "1 A\rB C\n", "[1|A\rB|C]"},
    LineCase{"ctrlZEndsData", "1 A\n2 B\x1A" "3 C\n", "[1|A][2|B]"},
    LineCase{"ctrlZFirst", "\x1A" "1 A\n", ""},
    LineCase{"lastLineWithoutEnd", "1 A\n2 B", "[1|A][2|B]"},
    LineCase{"utf8BomReadsAsUtf8", "\xEF\xBB\xBF" "1 A\n", "[1|A]"},
    LineCase{"longLine", "1 " + kLongStation + " B\n", "[1|" + kLongStation + "|B]"},
    LineCase{"caseVariantsStored", "12 A a\n", "[12|A|a]"},
    LineCase{"markedStation", "12 $12\n", "[12|$12]"},
    LineCase{"gbkTrailBytes", "\x81\x20 \xB0\x24\n", "[\x81\x20|\xB0\x24]"},
    LineCase{"nulBytesDropped", std::string("1 A\0B C\n", 8), "[1|AB|C]"},
    LineCase{"nulOnlyLineIsALine", std::string("1 A\n\0\0\n2 B\n", 11), "[1|A][][2|B]"},
    LineCase{"nulAfterLastLineEndIsNoLine", std::string("A B\n\0", 5), "[A|B]"},
    LineCase{"nulBeforeCtrlZIsNoLine", std::string("A B\n\0\0\x1A" "3 C\n", 11), "[A|B]"},
    LineCase{"nulBeforeLastBytesKeepsThem", std::string("A B\n\0" "2 C", 8), "[A|B][2|C]"},
    LineCase{"nulOnlyFile", std::string("\0\0", 2), ""},
    LineCase{"emptyFile", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorting by bytes makes the comparison independent of the order in which a picker keeps its
// entries, while duplicates stay visible.
std::vector<std::string> Sorted(std::vector<CString> entries) {
    std::vector<std::string> sorted;
    for (const CString& entry : entries) sorted.push_back(entry.Bytes());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

TEST(LoaderPickerTest, RoutesAreMarkedAndStationsAddedOnceIgnoringCase) {
    TestLoaderOwner owner;
    // The three lines give the route entries $12, $ and $12, with repeats kept. The stations a and
    // b fold onto A and B, and the station $12 adds nothing because an equal entry is already
    // there.
    owner.LoadBytes("12 A a B\n\n12 $12 b C\n");
    const std::vector<std::string> expected = {"$", "$12", "$12", "A", "B", "C"};
    EXPECT_EQ(Sorted(owner.m_start.Entries()), expected);
    EXPECT_EQ(Sorted(owner.m_end.Entries()), expected);
}

TEST(LoaderPickerTest, NulBytesAfterTheLastLineEndAddNoEntry) {
    TestLoaderOwner owner;
    // The length 5 takes in the final NUL. Counted as a line, it would add a bare "$" entry, as
    // the empty line does in the test above.
    owner.LoadBytes(std::string("A B\n\0", 5));
    EXPECT_EQ(Sorted(owner.m_start.Entries()), (std::vector<std::string>{"$A", "B"}));
    EXPECT_EQ(Sorted(owner.m_end.Entries()), (std::vector<std::string>{"$A", "B"}));
}

TEST(LoaderPickerTest, GbkTrailLettersAreNotFolded) {
    // 0xB0 0x41 and 0xB0 0x61 are different characters.
    TestLoaderOwner owner;
    // The full-width pair A3 C1 and A3 E1 does fold to one entry, so four stations leave three.
    owner.LoadBytes("1 \xB0\x41 \xB0\x61 \xA3\xC1 \xA3\xE1\n");
    EXPECT_EQ(Sorted(owner.m_start.Entries()),
              (std::vector<std::string>{"$1", "\xA3\xC1", "\xB0\x41", "\xB0\x61"}));
}

TEST(LoaderFailureTest, FullPickerEmptiesBothReportsAndAsksForExit) {
    TestLoaderOwner owner;
    owner.m_end.FailAddAfter(3);  // $1, A, $2 go in; B does not
    owner.LoadBytes("1 A\n2 B\n3 C\n");
    // Route 2 failed at its station B and is not in the table, nor is route 3; route 1 was
    // complete before the failure and stays.
    EXPECT_EQ(DescribeTable(owner.m_table), "[1|A]");
    // The start picker was not the full one, yet it is emptied too.
    EXPECT_EQ(owner.m_start.GetCount(), 0);
    EXPECT_EQ(owner.m_end.GetCount(), 0);
    EXPECT_EQ(owner.m_nOutOfMemoryReports, 1);
    EXPECT_EQ(owner.m_nExitRequests, 1);
}

TEST(LoaderFailureTest, FilesThatCannotBeOpenedAreReportedWithTheirCause) {
    TestLoaderOwner missing;
    LoadRouteFile(CString("/nonexistent/kelvaro/bus.txt"), &missing);
    EXPECT_EQ(missing.m_nFileErrorReports, 1);
    EXPECT_NE(missing.m_lastFileError.m_cause, CFileException::none);
    EXPECT_EQ(missing.m_table.GetRouteCount(), 0);

    TestLoaderOwner folder;
    // A folder has its own cause, and a file error does not ask for exit, unlike a full picker.
    LoadRouteFile(CString(KELVARO_SOURCE_DIR), &folder);
    EXPECT_EQ(folder.m_nFileErrorReports, 1);
    EXPECT_EQ(folder.m_lastFileError.m_cause, CFileException::isDirectory);
    EXPECT_EQ(folder.m_nExitRequests, 0);
}

TEST(LoaderFailureTest, MessageNamesTheFileAndTheReason) {
    const CFileException error(CFileException::fileNotFound, 2, "C:\\数据\\bus.txt");
    // The system error number 2 does not show in the text; the reason comes from the cause.
    EXPECT_EQ(FormatFileErrorMessage(error), CString("无法读取数据文件“C:\\数据\\bus.txt”：文件不存在。"));
}

}  // namespace
