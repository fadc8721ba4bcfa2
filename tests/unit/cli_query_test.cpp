// kelvaro-query's queries without a process: the example network from its
// data file, answered one at a time and in a batch, with the line-end rule,
// the conversion of the texts and the errors that name what went wrong.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/query_runner.h"
#include "route/recording_loader_owner.h"

namespace {

// The example network loaded from its data file (GBK, CR LF) into the
// tool's search, as the tool does it.
class CliQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRecordingLoaderOwner owner(search);
        owner.Load(CString(KELVARO_SOURCE_DIR "/tests/fixtures/five_routes.txt"));
        ASSERT_EQ(owner.m_nFileErrorReports, 0) << "the example data file cannot be read";
        ASSERT_EQ(search.GetRouteCount(), 5);
    }

    int AnswerOne(const CQueryCodec& codec, const std::string& start, const std::string& end) {
        CQueryRunner runner(search, codec, out, err);
        return runner.AnswerOne(start, end);
    }

    int AnswerBatch(const std::string& input) {
        std::istringstream in(input);
        CQueryRunner runner(search, raw, out, err);
        return runner.AnswerBatch(in);
    }

    CCliSearch search;
    const CQueryCodec raw{true, "GBK", "UTF-8"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST(CliAnswerLinesTest, EveryLineEndBecomesLfAndAMessageGetsOne) {
    const struct {
        const char* result;
        const char* lines;
    } cases[] = {
        {"无法查到合适的路线！", "无法查到合适的路线！\n"},
        {"1 路可直达\r\n", "1 路可直达\n"},
        {"5 路可直达\r\n2 路可直达\r\n", "5 路可直达\n2 路可直达\n"},
        {"a\rb\r\n", "a\rb\n"},  // a lone CR inside a name stays
    };
    for (const auto& c : cases) EXPECT_EQ(ResultToLines(c.result), c.lines) << c.result;
}

TEST_F(CliQueryTest, AnswersTheStationExamplesFromTheDataFileUnderEachLimit) {
    const struct {
        const char* start;
        const char* end;
        int limit;
        const char* lines;
    } cases[] = {
        {"乙", "丙", 0, "5 路可直达\n2 路可直达\n"},
        {"甲", "丙", 1, "1 路到 乙 转 5 路可达\n1 路到 乙 转 2 路可达\n"},
        {"甲", "丙", 0, "无法查到合适的路线！\n"},
        {"甲", "丁", 2, "1 路到 乙 转 5 路到 丙 再转 3 路可达\n1 路到 乙 转 2 路到 丙 再转 3 路可达\n"},
        {"甲", "戊", 3,
         "1 路到 乙 转 5 路到 丙 转 3 路到 丁 再转 4 路可达\n1 路到 乙 转 2 路到 丙 转 3 路到 丁 再转 4 路可达\n"},
        {"甲", "戊", 2, "无法查到合适的路线！\n"},
        {"甲", "甲", 2, "同一站点！\n"},
        {"", "", 2, "请先输入起点、终点站名或线路！\n"},  // a changed query, although both are empty
    };
    for (const auto& c : cases) {
        out.str("");
        search.m_nMaxChgTime = c.limit;
        EXPECT_EQ(AnswerOne(raw, c.start, c.end), 0);
        EXPECT_EQ(out.str(), c.lines) << c.start << " -> " << c.end << ", limit " << c.limit;
    }
    EXPECT_EQ(err.str(), "");
}

TEST_F(CliQueryTest, ABatchAnswersEveryQueryLineAndReportsTheOthersByNumber) {
    const std::string input =
        "甲\t乙\r\n"      // CR LF
        "甲\t丙\n"        // LF
        "甲 丙\n"         // no TAB
        "\t\n"            // two empty texts: still answered, nothing is reused
        "\n"              // no TAB either
        "$1\t$1";         // no line end at the end
    EXPECT_EQ(AnswerBatch(input), 2);
    EXPECT_EQ(out.str(),
              "1 路可直达\n\n"
              "1 路到 乙 转 5 路可达\n1 路到 乙 转 2 路可达\n\n"
              "请先输入起点、终点站名或线路！\n\n"
              "同一线路！\n\n");
    EXPECT_EQ(err.str(),
              "kelvaro-query: line 3: no TAB between START and END\n"
              "kelvaro-query: line 5: no TAB between START and END\n");
}

TEST_F(CliQueryTest, ABatchOfQueriesOnlyAnswersWithStatusZero) {
    EXPECT_EQ(AnswerBatch("$1\t戊\n甲\t$4\n"), 0);
    EXPECT_EQ(out.str(), "无法查到合适的路线！\n\n无法查到合适的路线！\n\n");
    EXPECT_EQ(AnswerBatch(""), 0);
    EXPECT_EQ(err.str(), "");
}

// Refuses every working list, as when memory has run out.
class OutOfMemorySearch : public CCliSearch {
protected:
    bool ObtainWorkingList(std::vector<int>&, int) override { return false; }
};

TEST(CliOutOfMemoryTest, IsReportedOnTheErrorStreamAndTheAnswerIsTheWindows) {
    OutOfMemorySearch search;
    const CQueryCodec raw(true, "GBK", "UTF-8");
    std::ostringstream out;
    std::ostringstream err;
    CQueryRunner runner(search, raw, out, err);
    EXPECT_EQ(runner.AnswerOne("甲", "乙"), 0);
    EXPECT_EQ(out.str(), "无法查到合适的路线！\n");
    EXPECT_EQ(err.str(), "kelvaro-query: 内存不足\n");
}

#ifndef _WIN32
// On Windows the console's code page is the data's and nothing is converted;
// elsewhere the terminal's encoding is converted both ways.
TEST_F(CliQueryTest, TextsAreConvertedFromTheTerminalAndAnswersBack) {
    const CQueryCodec utf8(false, "GBK", "UTF-8");
    search.m_nMaxChgTime = 1;
    EXPECT_EQ(AnswerOne(utf8, u8"甲", u8"丙"), 0);
    EXPECT_EQ(out.str(), u8"1 路到 乙 转 5 路可达\n1 路到 乙 转 2 路可达\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(CliQueryTest, ATextThatCannotBeConvertedIsNamedAndIsWrongUsage) {
    const CQueryCodec utf8(false, "GBK", "UTF-8");
    const struct {
        const char* start;
        const char* end;
        const char* error;
    } cases[] = {
        {"\xFF", u8"乙", "kelvaro-query: START \"\xFF\" cannot be converted from UTF-8 to GBK\n"},
        {u8"甲", u8"\U0002AA36", u8"kelvaro-query: END \"\U0002AA36\" cannot be converted from UTF-8 to GBK\n"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(AnswerOne(utf8, c.start, c.end), 2);
        EXPECT_EQ(err.str(), c.error);
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(CQueryCodec(false, "NO-SUCH-ENCODING", "UTF-8").IsValid());
}
#endif

}  // namespace
