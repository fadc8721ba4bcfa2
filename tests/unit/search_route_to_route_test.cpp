// Route-to-route search: its worked examples under every transfer limit (a
// limit of 0 does not restrict it), the input checks in their order, the
// stripping of leading markers and the lookup of repeated route names.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/search_test_host.h"

namespace {

struct RouteCase {
    const char* routes;
    const char* start;
    const char* end;
    const char* limits;
    std::string expected;
};

void ExpectAnswers(const RouteCase& c) {
    for (const char* limit = c.limits; *limit; ++limit) {
        TestSearch search(c.routes);
        search.m_nMaxChgTime = *limit - '0';
        const std::string before = DescribeTable(search);
        CString result;
        search.SearchRouteToRoute(c.start, c.end, result);
        EXPECT_EQ(result.Bytes(), c.expected) << c.start << " -> " << c.end << ", limit " << *limit;
        EXPECT_EQ(DescribeTable(search), before) << "the search changed the table";
        EXPECT_TRUE(search.m_requestedCapacities.empty()) << "this kind needs no working list";
    }
}

const char* const kRoutes =
    "1 A B C D\n"
    "2 X D Y B\n"
    "3 P Q R\n"
    "4 C G E F\n"
    "5 F E Q\n";

TEST(SearchRouteToRouteTest, WorkedExamplesUnderEveryLimit) {
    const RouteCase cases[] = {
        // B is the first station of the start route that the end route
        // serves, although D comes first on the end route.
        {kRoutes, "$1", "$2", "0123", Lines({"在 B 转车"})},
        // T2 is F, first on the end route, although E comes first on route 4.
        {kRoutes, "$1", "$5", "023", Lines({"在 C 转 4 路到 F 再转"})},
        {kRoutes, "$1", "$5", "1", ""},
        // T1 is E, first on route 4, although F comes first on route 5.
        {kRoutes, "$1", "$3", "03", Lines({"在 C 转 4 路到 E 转 5 路到 Q 再转"})},
        {kRoutes, "$1", "$3", "12", ""},
        // The texts differ, both name route 1: its first station.
        {kRoutes, "$$1", "$1", "0123", Lines({"在 A 转车"})},
    };
    for (const RouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchRouteToRouteTest, InputChecksAnswerInTheirOrder) {
    const RouteCase cases[] = {
        {kRoutes, "", "$1", "0123", "请先输入起点、终点站名或线路！"},
        {kRoutes, "$1", "", "0123", "请先输入起点、终点站名或线路！"},
        {kRoutes, "", "", "0123", "请先输入起点、终点站名或线路！"},
        // Equal texts are tested before the lookup, markers included.
        {kRoutes, "$12", "$12", "0123", "同一线路！"},
        {"", "$1", "$1", "0123", "同一线路！"},
        {kRoutes, "$9", "$1", "0123", "输入的线路号错误！"},
        {kRoutes, "$1", "$9", "0123", "输入的线路号错误！"},
        {"", "$1", "$2", "0123", "输入的线路号错误！"},
        // Only leading markers go: "$1$" looks for the name "1$".
        {kRoutes, "$1$", "$2", "0123", "输入的线路号错误！"},
        {"1$ A\n"
         "2 A\n",
         "$1$", "$$2", "0123", Lines({"在 A 转车"})},
    };
    for (const RouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchRouteToRouteTest, LinesFollowTheIndexOrderOfTheIntermediateRoutes) {
    const RouteCase cases[] = {
        // Two changes: by K ascending.
        {"s A B\n"
         "e X Y\n"
         "k1 B X\n"
         "k2 A Y\n",
         "$s", "$e", "023", Lines({"在 B 转 k1 路到 X 再转", "在 A 转 k2 路到 Y 再转"})},
        // Three changes: by K, then by M.
        {"s A\n"
         "e Z\n"
         "k1 A P Q\n"
         "k2 A Q P\n"
         "m1 P Z\n"
         "m2 Q Z\n",
         "$s", "$e", "03",
         Lines({"在 A 转 k1 路到 P 转 m1 路到 Z 再转", "在 A 转 k1 路到 Q 转 m2 路到 Z 再转",
                "在 A 转 k2 路到 P 转 m1 路到 Z 再转", "在 A 转 k2 路到 Q 转 m2 路到 Z 再转"})},
    };
    for (const RouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchRouteToRouteTest, ARepeatedNameIsLookedUpFirstButTriedEverywhereAsCandidate) {
    // "$7" is the route at index 2, which meets 9 only through the other 7.
    const char* const routes =
        "1 A B\n"
        "9 C D\n"
        "7 B X\n"
        "7 B C\n";
    const RouteCase cases[] = {
        {routes, "$7", "$9", "023", Lines({"在 B 转 7 路到 C 再转"})},
        {routes, "$1", "$9", "023", Lines({"在 B 转 7 路到 C 再转"})},
        {routes, "$9", "$7", "023", Lines({"在 C 转 7 路到 B 再转"})},
    };
    for (const RouteCase& c : cases) ExpectAnswers(c);
}

}  // namespace
