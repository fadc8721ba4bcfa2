// The legs a route offers into a station are the legs it offers from each
// station to that one, path for path, on seeded routes with loops, one-way
// twins, stations passed more than once, and the start or the end passed on
// the way; the search that meets in the middle finds its end halves so.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

#include "search/plans/leg_paths.h"
#include "tests/unit/search_test_host.h"

namespace {

const char* const kStations[] = {"甲", "乙", "丙", "丁", "戊"};

std::string RandomRoutes(std::mt19937& rng) {
    static const char* const names[] = {"1(甲--丙)", "1(丙--甲)", "2", "3", "环"};
    std::uniform_int_distribution<int> pick(0, 4), length(2, 7), percent(0, 99);
    std::string routes;
    for (int route = 1 + pick(rng); route > 0; --route) {
        std::string line = names[pick(rng)];
        const std::string first = kStations[pick(rng)];
        line += " " + first;
        for (int stop = length(rng); stop > 1; --stop) line += std::string(" ") + kStations[pick(rng)];
        if (percent(rng) < 30) line += " " + first;   // a loop
        routes += line + "\n";
    }
    return routes;
}

using Path = std::tuple<int, std::int64_t, int, int, bool, bool>;

Path Fields(const CLegPath& path) {
    return {path.nStops, path.nSeconds, path.nFrom, path.nTo, path.bForward, path.bPassesEnds};
}

}  // namespace

TEST(LegPathsTest, LegsIntoAStationAreTheLegsFromEachStationToIt) {
    std::mt19937 rng(20261218);
    for (int town = 0; town < 300; ++town) {
        const std::string routes = RandomRoutes(rng);
        TestSearch table(routes);
        std::unordered_map<std::string, CGeoPoint> places;
        for (int at = 0; at < 5; ++at) places[kStations[at]] = {23.0 + 0.001 * at * at, 113.0 + 0.002 * at};
        CRouteIndex index;
        index.Synchronize(table);
        CRouteShapes shapes;
        shapes.Synchronize(index, table);
        CPlanGeography geography;
        geography.Synchronize(index, table, CStationLocations(table, places), 1, 400);
        const int stops = index.GetStopCount();
        CLegPaths paths(index, shapes, geography, 0, stops - 1);
        for (int route = 0; route < index.GetRouteCount(); ++route) {
            std::map<std::pair<int, int>, Path> from, into;
            for (int station = 0; station < stops; ++station) {
                paths.ForEach(route, station, [&](int to, const CLegPath& path) { from[{station, to}] = Fields(path); });
                paths.ForEachInto(route, station, [&](int at, const CLegPath& path) { into[{at, station}] = Fields(path); });
            }
            EXPECT_EQ(from, into) << routes << "route " << route;
        }
    }
}
