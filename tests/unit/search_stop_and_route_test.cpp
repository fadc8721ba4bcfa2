// Station-to-route and route-to-station searches: the worked examples in both
// directions (the same lookups, worded for each rider), the input checks, the
// order of the lines and the out-of-memory path before the route lookup.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/search_test_host.h"

namespace {

// One station and one route, asked both ways under each of the limits.
struct StationRouteCase {
    const char* routes;
    const char* station;
    const char* route;
    const char* limits;
    std::string stopToRoute;  // the station is the start
    std::string routeToStop;  // the route is the start
};

void ExpectAnswers(const StationRouteCase& c) {
    for (const char* limit = c.limits; *limit; ++limit) {
        for (bool fromStation : {true, false}) {
            TestSearch search(c.routes);
            search.m_nMaxChgTime = *limit - '0';
            const std::string before = DescribeTable(search);
            CString result;
            if (fromStation) {
                search.SearchStopToRoute(c.station, c.route, result);
            } else {
                search.SearchRouteToStop(c.route, c.station, result);
            }
            EXPECT_EQ(result.Bytes(), fromStation ? c.stopToRoute : c.routeToStop)
                << (fromStation ? "from station " : "to station ") << c.station << ", route " << c.route
                << ", limit " << *limit;
            EXPECT_EQ(DescribeTable(search), before) << "the search changed the table";
        }
    }
}

const char* const kRoutes =
    "1 A B C D\n"
    "2 D E B F\n"
    "3 F G H\n"
    "4 H I J\n"
    "5 X A Y\n"
    "6 C F\n";

TEST(SearchStopAndRouteTest, WorkedExamplesInBothDirections) {
    const StationRouteCase cases[] = {
        {kRoutes, "C", "$1", "0123", Lines({"在本站乘坐 1 路"}), Lines({"本路车可以直达 C 站"})},
        {kRoutes, "B", "$1", "0", Lines({"在本站乘坐 1 路"}), Lines({"本路车可以直达 B 站"})},
        {kRoutes, "A", "$2", "0", "", ""},
        // B, not D: first on the serving route 1, although D is first on 2.
        {kRoutes, "A", "$2", "123", Lines({"在本站乘坐 1 路到 B 站转乘 2 路"}), Lines({"乘本路车到 B 站转乘 1 路可达"})},
        {kRoutes, "A", "$3", "01", "", ""},
        {kRoutes, "A", "$3", "23",
         Lines({"在本站乘坐 1 路到 B 站转乘 2 路到 F 站转乘 3 路", "在本站乘坐 1 路到 C 站转乘 6 路到 F 站转乘 3 路"}),
         Lines({"乘本路车到 F 站转乘 2 路到 B 站转乘 1 路可达", "乘本路车到 F 站转乘 6 路到 C 站转乘 1 路可达"})},
        {kRoutes, "A", "$4", "012", "", ""},
        {kRoutes, "A", "$4", "3",
         Lines({"在本站乘坐 1 路到 B 站转乘 2 路到 F 站转乘 3 路到 H 站再转乘 4 路",
                "在本站乘坐 1 路到 C 站转乘 6 路到 F 站转乘 3 路到 H 站再转乘 4 路"}),
         Lines({"乘本路车到 H 站转乘 3 路到 F 站转乘 2 路到 B 站再转乘 1 路可达",
                "乘本路车到 H 站转乘 3 路到 F 站转乘 6 路到 C 站再转乘 1 路可达"})},
        {kRoutes, "Z", "$1", "0123", "", ""},
        // Leading markers all go; the direct line names the stripped text.
        {kRoutes, "C", "$$$1", "0123", Lines({"在本站乘坐 1 路"}), Lines({"本路车可以直达 C 站"})},
    };
    for (const StationRouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopAndRouteTest, InputChecksAnswerTheSameInBothDirections) {
    const StationRouteCase cases[] = {
        {kRoutes, "", "$1", "0123", "请先输入起点、终点站名或线路！", "请先输入起点、终点站名或线路！"},
        {kRoutes, "A", "", "0123", "请先输入起点、终点站名或线路！", "请先输入起点、终点站名或线路！"},
        {kRoutes, "", "", "0123", "请先输入起点、终点站名或线路！", "请先输入起点、终点站名或线路！"},
        {kRoutes, "A", "$9", "0123", "输入的线路号错误！", "输入的线路号错误！"},
        {kRoutes, "Z", "$9", "0123", "输入的线路号错误！", "输入的线路号错误！"},
        {"", "A", "$1", "0123", "输入的线路号错误！", "输入的线路号错误！"},
        // Only leading markers go: "$1$" looks for the name "1$".
        {kRoutes, "A", "$1$", "0123", "输入的线路号错误！", "输入的线路号错误！"},
        {"1$ A\n", "A", "$1$", "0123", Lines({"在本站乘坐 1$ 路"}), Lines({"本路车可以直达 A 站"})},
    };
    for (const StationRouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopAndRouteTest, LinesFollowTheServingRoutesInIndexOrder) {
    // Route-to-station lines are ordered by the last route of the ride,
    // which the line names last; a repeated name is looked up first.
    const char* const routes =
        "a S P\n"
        "r P Q\n"
        "b S Q\n"
        "r X\n";
    const StationRouteCase cases[] = {
        {routes, "S", "$r", "123",
         Lines({"在本站乘坐 a 路到 P 站转乘 r 路", "在本站乘坐 b 路到 Q 站转乘 r 路"}),
         Lines({"乘本路车到 P 站转乘 a 路可达", "乘本路车到 Q 站转乘 b 路可达"})},
        {routes, "X", "$r", "0123", "", ""},
    };
    for (const StationRouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopAndRouteTest, TheFirstLevelThatFindsAnythingEndsTheSearch) {
    // Station S lies on route d, and one change would also reach it.
    const char* const routes =
        "d S T\n"
        "a S U\n"
        "b U T\n"
        "c U V\n"
        "e V W\n";
    const StationRouteCase cases[] = {
        {routes, "S", "$d", "0123", Lines({"在本站乘坐 d 路"}), Lines({"本路车可以直达 S 站"})},
        {routes, "S", "$c", "123", Lines({"在本站乘坐 a 路到 U 站转乘 c 路"}), Lines({"乘本路车到 U 站转乘 a 路可达"})},
        {routes, "S", "$e", "23", Lines({"在本站乘坐 a 路到 U 站转乘 c 路到 V 站转乘 e 路"}),
         Lines({"乘本路车到 V 站转乘 c 路到 U 站转乘 a 路可达"})},
    };
    for (const StationRouteCase& c : cases) ExpectAnswers(c);
}

TEST(SearchStopAndRouteTest, AServingListThatCannotBeObtainedIsReportedBeforeTheLookup) {
    for (const char* route : {"$1", "$9"}) {
        for (bool fromStation : {true, false}) {
            TestSearch search(kRoutes);
            search.m_nRefuseRequest = 0;
            CString result = "旧的结果";
            if (fromStation) {
                search.SearchStopToRoute("A", route, result);
            } else {
                search.SearchRouteToStop(route, "A", result);
            }
            EXPECT_EQ(result, "旧的结果") << route;
            EXPECT_EQ(search.m_nOutOfMemoryReports, 1) << route;
            EXPECT_EQ(search.m_requestedCapacities, std::vector<int>{6}) << route;
        }
    }
}

}  // namespace
