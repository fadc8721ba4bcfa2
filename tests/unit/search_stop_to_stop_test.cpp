// Station-to-station search: its worked examples, the input checks, which
// station each change names, the order of the lines and the level gates.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/search_test_host.h"

namespace {

// A query on a table, under each of the given limits ("0123" for all).
struct StopCase {
    const char* routes;
    const char* start;
    const char* end;
    const char* limits;
    std::string expected;
};

void ExpectAnswers(const StopCase& c) {
    for (const char* limit = c.limits; *limit; ++limit) {
        TestSearch search(c.routes);
        search.m_nMaxChgTime = *limit - '0';
        const std::string before = DescribeTable(search);
        CString result;
        search.SearchStopToStop(c.start, c.end, result);
        EXPECT_EQ(result.Bytes(), c.expected) << c.start << " -> " << c.end << ", limit " << *limit;
        EXPECT_EQ(DescribeTable(search), before) << "the search changed the table";
    }
}

const char* const kFiveRoutes =
    "1 甲 乙\n"
    "2 乙 丙\n"
    "3 丙 丁\n"
    "4 丁 戊\n"
    "5 乙 丙\n";

TEST(SearchStopToStopTest, WorkedExamplesOfTheFiveRouteNetwork) {
    const StopCase cases[] = {
        {kFiveRoutes, "甲", "乙", "0123", Lines({"1 路可直达"})},
        {kFiveRoutes, "乙", "丙", "0123", Lines({"5 路可直达", "2 路可直达"})},
        {kFiveRoutes, "甲", "丙", "123", Lines({"1 路到 乙 转 5 路可达", "1 路到 乙 转 2 路可达"})},
        {kFiveRoutes, "甲", "丙", "0", ""},
        {kFiveRoutes, "甲", "丁", "23",
         Lines({"1 路到 乙 转 5 路到 丙 再转 3 路可达", "1 路到 乙 转 2 路到 丙 再转 3 路可达"})},
        {kFiveRoutes, "甲", "丁", "01", ""},
        {kFiveRoutes, "甲", "戊", "3",
         Lines({"1 路到 乙 转 5 路到 丙 转 3 路到 丁 再转 4 路可达",
                "1 路到 乙 转 2 路到 丙 转 3 路到 丁 再转 4 路可达"})},
        {kFiveRoutes, "甲", "戊", "012", ""},
    };
    for (const StopCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopToStopTest, InputChecksAnswerBeforeAnyWorkingListIsObtained) {
    const struct {
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {"", "乙", "请先输入起点、终点站名或线路！"},
        {"甲", "", "请先输入起点、终点站名或线路！"},
        {"", "", "请先输入起点、终点站名或线路！"},
        {"甲", "甲", "同一站点！"},
        {"无此站", "无此站", "同一站点！"},  // equal texts win even when no route serves them
    };
    for (const auto& c : cases) {
        TestSearch search(kFiveRoutes);
        CString result = "旧的结果";
        search.SearchStopToStop(c.start, c.end, result);
        EXPECT_EQ(result, c.message) << "[" << c.start << "] -> [" << c.end << "]";
        EXPECT_TRUE(search.m_requestedCapacities.empty());
    }
}

TEST(SearchStopToStopTest, TransferStationsFollowTheArgumentOrderOfEachLookup) {
    const StopCase cases[] = {
        // T2 is the first station of the end route L that K serves: Q, not P.
        {"J S A\n"
         "K A P Q\n"
         "L Q P E\n",
         "S", "E", "23", Lines({"J 路到 A 转 K 路到 Q 再转 L 路可达"})},
        // T0 in J's order (A before B), T1 in K's (C before D), T2 in M's
        // (X before Y).
        {"J S A B\n"
         "K B A C D\n"
         "M D C X Y\n"
         "L Y X E\n",
         "S", "E", "3", Lines({"J 路到 A 转 K 路到 C 转 M 路到 X 再转 L 路可达"})},
        // One change: T in the start route's order.
        {"J S B A\n"
         "L A B E\n",
         "S", "E", "123", Lines({"J 路到 B 转 L 路可达"})},
    };
    for (const StopCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopToStopTest, LinesComeFromTheHighestRouteIndexDownRepeatedNamesIncluded) {
    const StopCase cases[] = {
        // Two routes bearing one name give two lines that read alike.
        {"7 A B\n"
         "8 A B\n"
         "7 B A\n",
         "A", "B", "0123", Lines({"7 路可直达", "8 路可直达", "7 路可直达"})},
        // One change: by start route J, then by end route L, both descending.
        {"s1 S P\n"
         "s2 S Q\n"
         "e1 P Q E\n"
         "e2 Q P E\n",
         "S", "E", "123",
         Lines({"s2 路到 Q 转 e2 路可达", "s2 路到 Q 转 e1 路可达", "s1 路到 P 转 e2 路可达",
                "s1 路到 P 转 e1 路可达"})},
        // Two changes: the intermediate route K runs downwards too.
        {"s S P\n"
         "k1 P Q\n"
         "k2 P Q\n"
         "e Q E\n",
         "S", "E", "23", Lines({"s 路到 P 转 k2 路到 Q 再转 e 路可达", "s 路到 P 转 k1 路到 Q 再转 e 路可达"})},
        // A route listing a station twice counts once for it.
        {"x A B A\n"
         "y B C\n",
         "A", "C", "123", Lines({"x 路到 B 转 y 路可达"})},
    };
    for (const StopCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopToStopTest, TheFirstLevelThatFindsAnythingEndsTheSearch) {
    // Several levels could answer each query here; only the fewest changes
    // show, whatever the limit allows.
    const char* const routes =
        "direct s e\n"
        "a s x\n"
        "b x e\n"
        "c x y\n"
        "d y e\n"
        "f y z\n";
    const StopCase cases[] = {
        {routes, "s", "e", "0123", Lines({"direct 路可直达"})},
        {routes, "s", "y", "123", Lines({"a 路到 x 转 c 路可达", "direct 路到 e 转 d 路可达"})},
        {routes, "s", "y", "0", ""},
        {routes, "s", "z", "23",
         Lines({"a 路到 x 转 c 路到 y 再转 f 路可达", "direct 路到 e 转 d 路到 y 再转 f 路可达"})},
        {routes, "s", "z", "01", ""},
    };
    for (const StopCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopToStopTest, NamesMatchOnlyByteForByte) {
    const StopCase cases[] = {
        {kFiveRoutes, "甲 ", "乙", "0123", ""},  // a trailing blank is another station
        {"1 A B\n", "a", "B", "0123", ""},      // so is another letter case
        {"", "甲", "乙", "0123", ""},             // an empty table
    };
    for (const StopCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopToStopTest, WorkingListsThatCannotBeObtainedLeaveTheResultUntouched) {
    for (int refused : {0, 1}) {
        TestSearch search(kFiveRoutes);
        search.m_nRefuseRequest = refused;
        CString result = "旧的结果";
        search.SearchStopToStop("甲", "乙", result);
        EXPECT_EQ(result, "旧的结果") << "request " << refused << " refused";
        EXPECT_EQ(search.m_nOutOfMemoryReports, 1);
        EXPECT_EQ(search.m_requestedCapacities, (std::vector<int>{5, 5}));
    }
}

}  // namespace
