// The pinyin finder: which entries a query matches (readings, first letters,
// zh ch sh, passing over, polyphones, multibyte stepping), how the answers
// are ordered, and kelvaro-query --find on the Guangzhou network.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "search/pinyin/matcher.h"
#include "search/pinyin/query_text.h"
#include "search/pinyin/station_finder.h"
#include "test_support.h"

namespace {

// The position among the entry's consuming characters where the typed
// query matches; -1 for none.
int MatchPosition(const std::string& entry, const std::string& typed) {
    std::vector<pinyin::CUnit> units;
    pinyin::AppendUnits(entry, units);
    const std::string query = pinyin::NormaliseQuery(typed);
    if (!pinyin::IsPinyinQuery(query)) return -1;
    pinyin::CMatcher matcher(query);
    return matcher.MatchPosition(units.data(), units.size());
}

struct MatchCase {
    const char* entry;
    const char* query;
    bool matches;
};

// Entries are GBK at run time (the sources are compiled to GBK).
const MatchCase kMatchCases[] = {
    // The issue's own examples.
    {"人民广场", "rmgc", true},
    {"人民广场", "renmin", true},
    {"人民广场", "renmgc", true},
    {"人民广场", "rmguangc", true},
    {"人民广场", "renminguan", true},
    {"人民广场", "enmin", false},
    {"长江路", "cjl", true},
    {"银行", "yinhang", true},
    {"银行", "yinxing", true},
    // Polyphones: every reading counts, in any character.
    {"长江路", "zjl", true},
    {"长江路", "zhangjianglu", true},
    {"长江路", "hjl", false},
    {"银行", "yinheng", true},
    {"银行", "yh", true},
    {"银行", "yx", true},
    {"人民广场", "rmac", true},          // 广 also reads an
    {"重庆路", "cql", true},
    {"重庆路", "zhongqinglu", true},
    // Two letters of a reading only for zh, ch and sh; else all or one.
    {"长江路", "chjl", true},
    {"长江路", "zhjl", true},
    {"市政府", "shzhf", true},
    {"广场", "guc", false},
    {"广场", "guangc", true},
    {"人民广场", "rmgch", true},
    // The last consuming character takes any beginning of a reading.
    {"人民广场", "rmgcha", true},
    {"人民广场", "rmgchangx", false},
    {"人民广场", "renminguangchang", true},
    // Character i and every consuming character after it must consume.
    {"人民广场", "rmc", false},
    {"人民广场", "mgc", true},
    {"人民广场", "gc", true},
    {"人民广场", "rgc", false},
    // ASCII letters and digits consume themselves, letter case ignored.
    {"BRT体育中心站", "brttyzx", true},
    {"BRT体育中心站", "BRT TYZX", true},
    {"1号线", "1hx", true},
    {"$82", "82", true},
    {"82路", "8", true},
    {"82路", "2l", true},
    // Other characters are passed over: punctuation, "_", "(", "$",
    // full-width letters, and hanzi without a reading.
    {"地铁(公园前)站", "dtgyqz", true},
    {"天河_1", "th1", true},
    {"〇一站", "yz", true},
    {"Ａ站", "az", false},
    {"Ａ站", "z", true},
    // A query that is not pinyin matches nothing by readings.
    {"人民广场", "", false},
    {"人民广场", "r-m", false},
    {"人民广场", "人民", false},
    // Stepping: a trail byte is never read as a letter or digit.
    {"丄", "a", false},          // 0x81 0x41
    {"丄", "s", true},
    {"\x81\x35\x81\x35站", "5", false},   // a four-byte character
    {"\x81\x35\x81\x35站", "z", true},
};

TEST(PinyinMatch, TableOfCases) {
    for (const MatchCase& c : kMatchCases) {
        EXPECT_EQ(MatchPosition(c.entry, c.query) >= 0, c.matches) << "query \"" << c.query << "\" on entry #"
                                                                   << (&c - kMatchCases);
    }
}

TEST(PinyinMatch, PositionCountsOnlyConsumingCharacters) {
    EXPECT_EQ(MatchPosition("$82", "82"), 0);
    EXPECT_EQ(MatchPosition("人民广场", "gc"), 2);
    EXPECT_EQ(MatchPosition("(东)人民", "rm"), 1);
    // The first position that matches: 长 at 0 reads zhang as well.
    EXPECT_EQ(MatchPosition("长长", "z"), 0);
    EXPECT_EQ(MatchPosition("江长", "c"), 1);
}

// Long entries: a query longer than the entry's readings can spell fails at
// once, one that needs every letter still matches, and a later start is
// found when the earlier ones run out of letters or into a wrong one.
TEST(PinyinMatch, LongEntries) {
    std::string a300;
    for (int i = 0; i < 300; ++i) a300 += "阿";
    const std::string as(300, 'a');
    EXPECT_EQ(MatchPosition(a300, as), 0);
    EXPECT_EQ(MatchPosition(a300, as + "a"), -1);
    EXPECT_EQ(MatchPosition(a300 + "张", as + "zhang"), 0);
    EXPECT_EQ(MatchPosition(a300 + "张", as + "zhangx"), -1);
    EXPECT_EQ(MatchPosition(a300 + "张", "aazhang"), 298);
    EXPECT_EQ(MatchPosition(a300 + "张", as.substr(0, 150) + "b"), -1);
    EXPECT_EQ(MatchPosition(a300 + "张阿", as.substr(0, 150) + "za"), 150);
}

TEST(PinyinMatch, QueryNormalisation) {
    EXPECT_EQ(pinyin::NormaliseQuery(" Ren Min "), "renmin");
    EXPECT_TRUE(pinyin::IsPinyinQuery("rm82"));
    EXPECT_FALSE(pinyin::IsPinyinQuery(""));
    EXPECT_FALSE(pinyin::IsPinyinQuery("rm_"));
    // A long query has more positions than one machine word holds.
    const std::string longName = "人民广场人民广场人民广场人民广场人民广场";
    const std::string longQuery = "renminguangchangrenminguangchangrenminguangchangrenminguangchangrenmingu";
    EXPECT_EQ(MatchPosition(longName, longQuery), 0);
    EXPECT_EQ(MatchPosition(longName, longQuery + "x"), -1);
}

// The sample town with a second 人民 station and a route named like one.
class PinyinFinder : public ::testing::Test {
protected:
    void SetUp() override {
        AddRoute(m_table, "1", {"火车站", "人民广场", "市政府", "长江路"});
        AddRoute(m_table, "2", {"东湖公园", "人民广场", "新人民医院", "人民路"});
        AddRoute(m_table, "1", {"人民广场", "银行"});
        AddRoute(m_table, "人民", {"长江", "人民路"});
        m_finder.CatchUp(m_table);
    }
    std::vector<std::string> Find(const std::string& typed) {
        std::vector<std::string> texts;
        for (const CString& entry : m_finder.Find(typed)) texts.push_back(entry.Bytes());
        return texts;
    }
    CRouteTable m_table;
    CStationFinder m_finder;
};

TEST_F(PinyinFinder, OrdersByPositionThenLengthThenListOrder) {
    // 人民路 and $人民 are shorter than 人民广场; 新人民医院 matches at 1.
    EXPECT_EQ(Find("rm"), (std::vector<std::string>{"人民路", "$人民", "人民广场", "新人民医院"}));
    EXPECT_EQ(Find("cj"), (std::vector<std::string>{"长江", "长江路"}));
    EXPECT_EQ(Find("1"), (std::vector<std::string>{"$1"}));
    EXPECT_TRUE(Find("xyz").empty());
}

TEST_F(PinyinFinder, TextThatIsNotPinyinFindsBeginnings) {
    EXPECT_EQ(Find("人民"), (std::vector<std::string>{"人民广场", "人民路"}));
    EXPECT_EQ(Find("$"), (std::vector<std::string>{"$1", "$2", "$人民"}));
    EXPECT_EQ(Find("").size(), 12u);   // every entry, each once
}

TEST_F(PinyinFinder, FollowsTheTableAsItGrowsAndEmpties) {
    AddRoute(m_table, "9", {"荔湾湖"});
    m_finder.CatchUp(m_table);
    EXPECT_EQ(Find("lwh"), (std::vector<std::string>{"荔湾湖"}));
    m_table.DeleteAllRoutes();
    AddRoute(m_table, "3", {"西门"});
    m_finder.CatchUp(m_table);
    EXPECT_EQ(Find(""), (std::vector<std::string>{"西门", "$3"}));
}

TEST(PinyinFinderList, RouteEntryEqualToALaterStationIsListedAsTheStation) {
    CRouteTable table;
    AddRoute(table, "5", {"甲"});
    AddRoute(table, "6", {"$5", "乙"});
    CStationFinder finder;
    finder.CatchUp(table);
    std::vector<std::string> texts;
    for (const CString& entry : finder.Find("")) texts.push_back(entry.Bytes());
    EXPECT_EQ(texts, (std::vector<std::string>{"甲", "$5", "乙", "$6"}));
}

}  // namespace
