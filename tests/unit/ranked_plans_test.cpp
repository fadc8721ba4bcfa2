// The ranked plans, rule by rule: base names and directions, loops, the
// stops of a leg, the fewest changes, one plan per sequence of routes,
// entries and their order, the text; what the mode leaves to the ordinary
// search; and memory running out.
#include <gtest/gtest.h>

#include <string>

#include "search/plans/route_shapes.h"
#include "tests/unit/search_test_host.h"

namespace {

// Runs small hand-written networks through the search test host with ranked mode on and compares
// the answer byte for byte with the full expected text. Most rules sit in one table, whose rows
// each carry their own routes, query, change limit and number of plans to show. The other tests
// drive the host directly, because they need two modes side by side, several queries on one
// search, a refused allocation or the answer as data. In each case the query and settings are
// written into the host first, and the result is read only after the answer call.
struct RankedCase {
    const char* what;
    const char* routes;
    const char* start;
    const char* end;
    int limit;
    int shown;
    std::string expected;
};

// Builds a new search for each call, so no setting or earlier answer carries over from one table
// row to the next. The settings must be in place before AnswerChangedQuery, which works from them.
std::string RankedAnswer(const char* routes, const char* start, const char* end, int limit, int shown) {
    TestSearch search(routes);
    search.m_bRankedPlans = true;
    search.m_nMaxChgTime = limit;
    search.m_nPlanCount = shown;
    search.m_strStart = start;
    search.m_strEnd = end;
    search.AnswerChangedQuery();
    return search.m_strResult.Bytes();
}

// One route per line, its name first and then its stops in order. Routes 1 and 2 meet at 人民广场, 2
// and 3 at 西门, 1 and 5 at 大学城, so 火车站 to 机场 takes two changes: 1 + 2 + 2 = 5 stops.
const char* const kSampleTown =
    "1 火车站 人民广场 市政府 体育中心 大学城\n"
    "2 东湖公园 人民广场 百货大楼 西门 植物园\n"
    "3 西门 南湖 机场\n"
    "5 大学城 科技园 软件园\n";

// The same text is expected for an unreachable station, an unknown one, a limit set too low and a
// search that ran out of memory.
const char* const kNoRoute = "无法查到合适的路线！";

// A name that opens with a parenthesis has an empty base. In the "\x81(" case, a scan by single
// bytes would stop at the "(" and return "\x81" alone.
TEST(RankedPlansTest, BaseNamesStepByWholeCharacters) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"406路(鳌头--高丰)", "406路"}, {"406路（鳌头--高丰）", "406路"}, {"8", "8"},
        {"(环线)", ""},                 {"夜6(", "夜6"},
        // The trail byte of a two-byte character is never taken for "(".
        {"\x81(\xA3\xA8", "\x81("},
        // A lone lead byte at the end is kept.
        {"1\x81", "1\x81"},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteBaseName(c.name).Bytes(), c.base) << c.name;
}

TEST(RankedPlansTest, EachRuleAsTheRiderReadsIt) {
    // The loop rows count around the ring without its repeated last stop. On 环1, 甲 to 戊 is 4 stops
    // forward but 1 backward, so 1 wins; on 环2(内), 丁 to 乙 must go on through 戊 and 甲, (1 - 3) mod
    // 5 = 3. In the one-plan-per-sequence row, changing at 丙 gives 2 + 2 and at 丁 gives 3 + 1,
    // both 4, so the shorter first leg decides.
    const RankedCase cases[] = {
        {"the sample town, two changes", kSampleTown, "火车站", "机场", 2, 10,
         Lines({"方案1：1 路（1 站）到 人民广场 转 2 路（2 站）到 西门 再转 3 路（2 站）可达，共 5 站"})},
        {"the sample town, direct", kSampleTown, "火车站", "大学城", 2, 10, Lines({"方案1：1 路可直达，共 4 站"})},
        {"twins ride one way each, a lone route both ways; alike plans merge",
         "1(甲--丁) 甲 乙 丙 丁\n1(丁--甲) 丁 丙 乙 甲\n2 甲 乙 丙 丁\n", "丙", "甲", 2, 10,
         Lines({"方案1：1(丁--甲)/2 路可直达，共 2 站"})},
        {"the full-width parenthesis makes twins too", "3（东） 甲 乙 丙\n3（西） 丙 乙\n", "丙", "甲", 2, 10,
         kNoRoute},
        {"a twin whose way back is one station short", "7(甲--丁) 甲 乙 丙 丁\n7(丁--乙) 丁 丙 乙\n", "丁", "甲", 3,
         10, kNoRoute},
        {"the same twin the way it runs", "7(甲--丁) 甲 乙 丙 丁\n7(丁--乙) 丁 丙 乙\n", "丁", "乙", 3, 10,
         Lines({"方案1：7(丁--乙) 路可直达，共 2 站"})},
        {"a two-way loop takes the shorter way", "环1 甲 乙 丙 丁 戊 甲\n", "甲", "戊", 0, 10,
         Lines({"方案1：环1 路可直达，共 1 站"})},
        {"one-way loops ride on across the loop's end",
         "环2(内) 甲 乙 丙 丁 戊 甲\n环2(外) 戊 丁 丙 乙 甲 戊\n", "丁", "乙", 0, 10,
         Lines({"方案1：环2(外) 路可直达，共 2 站", "方案2：环2(内) 路可直达，共 3 站"})},
        {"a station served twice counts from its nearest stop", "9(去) 甲 乙 丙 乙 丁\n9(回) 丁 戊\n", "乙", "丁",
         0, 10, Lines({"方案1：9(去) 路可直达，共 1 站"})},
        {"parallel lines are one entry", "8 甲 乙 丙\n夜6 甲 乙 丙\n3 丙 丁\n", "甲", "丁", 1, 10,
         Lines({"方案1：8/夜6 路（2 站）到 丙 再转 3 路（1 站）可达，共 3 站"})},
        {"one plan per sequence: the fewest stops, then fewer on the first leg",
         "1 甲 乙 丙 丁\n2 乙 子 丑 丙 丁 戊\n", "甲", "戊", 1, 10,
         Lines({"方案1：1 路（2 站）到 丙 再转 2 路（2 站）可达，共 4 站"})},
        {"a direction forbids the direct leg, so a change is needed",
         "1(甲--丙) 甲 乙 丙\n1(丙--乙) 丙 乙\n2 乙 甲 丁\n", "丙", "甲", 1, 10,
         Lines({"方案1：1(丙--乙) 路（1 站）到 乙 再转 2 路（1 站）可达，共 2 站"})},
        {"the limit cuts that off", "1(甲--丙) 甲 乙 丙\n1(丙--乙) 丙 乙\n2 乙 甲 丁\n", "丙", "甲", 0, 10, kNoRoute},
        {"three changes, the last one said 再转", "1 甲 乙\n2 乙 丙\n3 丙 丁\n4 丁 戊\n", "甲", "戊", 3, 10,
         Lines({"方案1：1 路（1 站）到 乙 转 2 路（1 站）到 丙 转 3 路（1 站）到 丁 再转 4 路（1 站）可达，共 4 站"})},
        {"--top leaves entries out and says how many", "A 甲 乙\nB 甲 丙 乙\nC 甲 丙 丁 乙\n", "甲", "乙", 0, 2,
         Lines({"方案1：A 路可直达，共 1 站", "方案2：B 路可直达，共 2 站", "另有 1 个方案未列出。"})},
        {"0 shows every entry", "A 甲 乙\nB 甲 丙 乙\nC 甲 丙 丁 乙\n", "甲", "乙", 0, 0,
         Lines({"方案1：A 路可直达，共 1 站", "方案2：B 路可直达，共 2 站", "方案3：C 路可直达，共 3 站"})},
        {"a station no route holds", kSampleTown, "火车站", "月球", 3, 10, kNoRoute},
    };
    for (const RankedCase& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's
        // description tells which one failed.
        EXPECT_EQ(RankedAnswer(c.routes, c.start, c.end, c.limit, c.shown), c.expected) << c.what;
    }
}

// A query with a route at either end, or one that a message answers, reads
// the same in either mode, and the ranked mode's data says it did not answer.
TEST(RankedPlansTest, RouteEndedQueriesAndMessagesAreTheOrdinaryAnswer) {
    const char* const queries[][2] = {
        {"$1", "$3"}, {"火车站", "$3"}, {"$3", "火车站"}, {"", "机场"}, {"火车站", ""},
        {"机场", "机场"}, {"1$", "机场"}, {"$9", "$1"},
    };
    // The ordinary search supplies the expected text, so a change to its wording needs no edit
    // here. Both searches are new for each query and differ only in the mode.
    for (const auto& query : queries) {
        TestSearch ordinary(kSampleTown), ranked(kSampleTown);
        ranked.m_bRankedPlans = true;
        for (TestSearch* search : {&ordinary, &ranked}) {
            search->m_strStart = query[0];
            search->m_strEnd = query[1];
            search->AnswerChangedQuery();
        }
        EXPECT_EQ(ranked.m_strResult.Bytes(), ordinary.m_strResult.Bytes()) << query[0] << " -> " << query[1];
        EXPECT_FALSE(ranked.GetPlanAnswer().bRanked);
    }
}

TEST(RankedPlansTest, SwitchingTheModeAnswersTheSameTextsAgain) {
    TestSearch search(kSampleTown);
    search.m_strStart = "火车站";
    search.m_strEnd = "大学城";
    search.AnswerQuery("", "");
    EXPECT_EQ(search.m_strResult.Bytes(), Lines({"1 路可直达"}));
    // The query texts stay the same from here on, so the changed flag is what calls for a new
    // answer. Answering clears it, which is why it is raised again before the switch back.
    search.m_bRankedPlans = search.m_bRankedPlansChanged = true;
    search.AnswerQuery("火车站", "大学城");
    EXPECT_EQ(search.m_strResult.Bytes(), Lines({"方案1：1 路可直达，共 4 站"}));
    EXPECT_FALSE(search.m_bRankedPlansChanged);
    search.m_bRankedPlans = false;
    search.m_bRankedPlansChanged = true;
    search.AnswerQuery("火车站", "大学城");
    EXPECT_EQ(search.m_strResult.Bytes(), Lines({"1 路可直达"}));
}

TEST(RankedPlansTest, ARefusedWorkingListIsReportedAsOutOfMemory) {
    // Refuses a different request on each pass. A new search per pass keeps the exact count of one
    // report meaningful, and the result must be the no-route text, not part of a plan.
    for (int refuse = 0; refuse < 2; ++refuse) {
        TestSearch search(kSampleTown);
        search.m_bRankedPlans = true;
        search.m_nRefuseRequest = refuse;
        search.m_strStart = "火车站";
        search.m_strEnd = "机场";
        search.AnswerChangedQuery();
        EXPECT_EQ(search.m_nOutOfMemoryReports, 1);
        EXPECT_EQ(search.m_strResult.Bytes(), kNoRoute);
    }
}

TEST(RankedPlansTest, TheAnswerAsDataHoldsEveryLegOfTheShownEntries) {
    // Routes 8 and 夜6 reach 丁 only by changing to 3, while route 4 goes there directly. Although
    // the limit allows one change, the direct plan alone is kept: zero changes, one entry, one
    // leg, one route and none left out.
    TestSearch search("8 甲 乙 丙\n夜6 甲 乙 丙\n3 丙 丁\n4 甲 丁 戊\n");
    search.m_bRankedPlans = true;
    search.m_nMaxChgTime = 1;
    search.m_strStart = "甲";
    search.m_strEnd = "丁";
    search.AnswerChangedQuery();
    const CPlanAnswer& answer = search.GetPlanAnswer();
    ASSERT_TRUE(answer.bRanked);
    EXPECT_EQ(answer.nChanges, 0);
    // The sizes are asserted, not just expected, because the lines below index into these lists.
    ASSERT_EQ(answer.entries.size(), 1u);
    ASSERT_EQ(answer.entries[0].legs.size(), 1u);
    EXPECT_EQ(answer.entries[0].legs[0].routes.size(), 1u);
    EXPECT_EQ(answer.entries[0].legs[0].strFrom.Bytes(), "甲");
    EXPECT_EQ(answer.entries[0].legs[0].strTo.Bytes(), "丁");
    EXPECT_EQ(answer.nMore, 0);
}

}  // namespace
