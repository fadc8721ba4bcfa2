// The plans that walk and take time against the brute-force reading of the
// rules (walking_plans_brute.h) on seeded towns with coordinates: stations
// a short walk apart, twins at one point (a walk of 0 m), stations without
// a location, loops, two-way routes and twins of routes, parallel lines; all
// three orders, limits 0 to 3, several counts shown, and bands of one key.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>

#include "search/plans/plan_search.h"
#include "search/plans/plan_text.h"
#include "tests/unit/search_test_host.h"
#include "tests/common/walking_plans_brute.h"

namespace {

using walking_brute::Place;
using walking_brute::Route;

const std::vector<std::string> kNames = {"甲", "乙", "丙", "丁", "戊", "己", "庚"};

struct Town {
    std::vector<Route> routes;
    std::map<std::string, Place> places;
    int walkLimit = 400;
};

// Stations on a grid of 200 m cells over a square kilometre or so; one in
// five shares another's point, one in seven has no location.
Town RandomTown(std::mt19937& rng) {
    static const char* const routeNames[] = {"1(甲--戊)", "1(戊--甲)", "2", "3", "环", "5", "6"};
    std::uniform_int_distribution<int> cell(0, 5), percent(0, 99), routeCount(3, 5), length(2, 4), name(0, 6);
    std::uniform_int_distribution<std::size_t> station(0, kNames.size() - 1);
    Town town;
    const int limits[] = {0, 300, 400, 700};
    town.walkLimit = limits[percent(rng) % 4];
    for (const std::string& n : kNames) {
        if (percent(rng) < 14) continue;
        if (!town.places.empty() && percent(rng) < 20) {
            town.places[n] = town.places.begin()->second;
        } else {
            town.places[n] = {23.0 + cell(rng) * 0.0018, 113.0 + cell(rng) * 0.00195};
        }
    }
    for (int r = routeCount(rng); r > 0; --r) {
        Route route{routeNames[name(rng)], {}};
        for (int n = length(rng); n > 0; --n) route.stops.push_back(kNames[station(rng)]);
        if (percent(rng) < 20) route.stops.push_back(route.stops.front());
        town.routes.push_back(route);
        if (percent(rng) < 15) town.routes.push_back({"夜" + route.name, route.stops});   // a parallel line
    }
    return town;
}

std::string DataText(const std::vector<Route>& routes) {
    std::string text;
    for (const Route& route : routes) {
        text += route.name;
        for (const std::string& stop : route.stops) text += " " + stop;
        text += "\n";
    }
    return text;
}

// Route by route, so that a route's name may be empty as a line that starts
// with a blank makes it.
void AppendRoutes(CRouteTable& table, const std::vector<Route>& routes) {
    for (const Route& route : routes) {
        auto info = std::make_unique<CRouteInfo>();
        info->m_strName = CString(route.name);
        for (const std::string& stop : route.stops) info->m_arrStops.Add(CString(stop));
        table.AppendRoute(std::move(info));
    }
}

CStationLocations LocationsOf(const CRouteTable& table, const std::map<std::string, Place>& places) {
    std::unordered_map<std::string, CGeoPoint> located;
    for (const auto& [name, place] : places) located[name] = {place.latitude, place.longitude};
    return CStationLocations(table, located);
}

const char* OrderName(PlanOrder order) {
    return order == PlanOrder::changes ? "changes" : order == PlanOrder::time ? "time" : "walk";
}

// Every pair, order and limit; answers how many answers walked.
int ExpectTownMatchesTheRules(const Town& town, int network) {
    const walking_brute::Network brute(town.routes, town.places, town.walkLimit);
    TestSearch search;
    AppendRoutes(search, town.routes);
    search.SetStationLocations(LocationsOf(search, town.places));
    search.m_bRankedPlans = true;
    search.m_nWalkMetres = town.walkLimit;
    int walked = 0;
    for (const std::string& start : kNames) {
        for (const std::string& end : kNames) {
            if (start == end) continue;
            const std::vector<walking_brute::Plan> all = brute.AllPlans(start, end);
            for (const PlanOrder order : {PlanOrder::changes, PlanOrder::time, PlanOrder::walk}) {
                for (int limit = 0; limit <= 3; ++limit) {
                    const int shown = (network + limit) % 4;
                    const std::vector<walking_brute::Plan> entries = brute.Entries(all, limit, order);
                    const std::string expected = entries.empty() ? "无法查到合适的路线！" : brute.Text(entries, shown);
                    search.m_planOrder = order;
                    search.m_nMaxChgTime = limit;
                    search.m_nPlanCount = shown;
                    search.m_strStart = start.c_str();
                    search.m_strEnd = end.c_str();
                    search.AnswerChangedQuery();
                    const std::string where = DataText(town.routes) + start + " -> " + end + " by " +
                                              OrderName(order) + " at limit " + std::to_string(limit) + ", top " +
                                              std::to_string(shown) + ", walks up to " +
                                              std::to_string(town.walkLimit);
                    EXPECT_EQ(search.m_strResult.Bytes(), expected) << where;
                    for (const walking_brute::Plan& plan : entries) walked += plan.walk > 0 ? 1 : 0;
                }
            }
        }
    }
    return walked;
}

TEST(WalkingPlansDifferentialTest, TownsWithCoordinatesMatchTheRules) {
    std::mt19937 rng(36);
    int walked = 0;
    for (int network = 0; network < 60; ++network) walked += ExpectTownMatchesTheRules(RandomTown(rng), network);
    EXPECT_GE(walked, 300);
}

// Towns that fuzz_plans found the two readings to differ on.
TEST(WalkingPlansDifferentialTest, TownsFoundByFuzzingMatchTheRules) {
    const Town towns[] = {
        // A route without a name merged with another: "/2(丁--甲)".
        {{{"", {"甲", "乙", "丙", "丁"}}, {"2(丁--甲)", {"丁", "丙", "乙"}}}, {}, 400},
        {{{"", {"甲", "乙", "丙", "丁"}}, {"2(丁--甲)", {"丁", "丙", "乙"}}}, {{"甲", {23.0, 113.0}}, {"丁", {23.0, 113.0}}}, 300},
    };
    for (std::size_t town = 0; town < std::size(towns); ++town) ExpectTownMatchesTheRules(towns[town], static_cast<int>(town));
}

}  // namespace
