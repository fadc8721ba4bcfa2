// The ranked search against a brute-force reading of its rules on seeded
// random networks: twins and lone routes, loops both ways, stations served
// twice, repeated and parenthesised names; fans, where many routes meet one
// route from either end; and routes that pass one station again and again.
// The enumerator below walks every plan there is, straight from the rules,
// and writes the text itself. The search is also run with bands of one and
// a few keys, so that the order is taken in many runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "search/plans/plan_search.h"
#include "search/plans/plan_text.h"
#include "tests/common/walking_plans_brute.h"
#include "tests/unit/search_test_host.h"

namespace {

const std::vector<std::string> kStations = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

struct BruteRoute {
    std::string name;
    std::vector<std::string> stops;
};

// A route's base name, read as the walking plans' enumerator reads it.
using walking_brute::BaseName;

class BruteNetwork {
public:
    struct Plan {
        std::vector<std::size_t> routes;
        std::vector<std::string> stations;
        std::vector<int> stops;
        int total = 0;
        // Rules 7 and 9: stops, the legs' stops, the transfers as bytes.
        std::tuple<int, std::vector<int>, std::vector<std::string>> Key() const {
            return {total, stops, std::vector<std::string>(stations.begin() + 1, stations.end() - 1)};
        }
    };
    // The best plan of each sequence of routes, by the sequence.
    using BestPlans = std::map<std::vector<std::size_t>, Plan>;

    explicit BruteNetwork(std::vector<BruteRoute> routes) : m_routes(std::move(routes)) {
        for (const BruteRoute& r : m_routes) {
            const std::string base = BaseName(r.name);
            const bool twin = !base.empty() && std::count_if(m_routes.begin(), m_routes.end(), [&](const BruteRoute& o) {
                                                   return BaseName(o.name) == base;
                                               }) > 1;
            m_oneWay.push_back(twin);
            m_loop.push_back(r.stops.size() >= 3 && r.stops.front() == r.stops.back());
        }
    }

    // Rule 4: every pair of positions, the smallest value that counts.
    int Stops(std::size_t r, const std::string& x, const std::string& y) const {
        std::vector<std::string> list = m_routes[r].stops;
        if (m_loop[r]) list.pop_back();
        const int length = static_cast<int>(list.size());
        int best = -1;
        for (int i = 0; i < length; ++i) {
            for (int j = 0; j < length; ++j) {
                if (list[static_cast<std::size_t>(i)] != x || list[static_cast<std::size_t>(j)] != y) continue;
                int value;
                if (!m_loop[r]) {
                    value = m_oneWay[r] ? (j > i ? j - i : 0) : std::abs(j - i);
                } else {
                    const int forward = ((j - i) % length + length) % length;
                    value = m_oneWay[r] ? forward : std::min(forward, (length - forward) % length);
                }
                if (value > 0 && (best < 0 || value < best)) best = value;
            }
        }
        return best;
    }

    // Rules 5 and 6: the changes of the fewest-change plans, at most 3, and
    // the best plan of each sequence of routes (rule 7); -1 and none when no
    // plan has 3 changes or fewer.
    int FewestChanges(const std::string& start, const std::string& end, BestPlans& best) const {
        for (int changes = 0; changes <= 3; ++changes) {
            Plan plan;
            plan.stations.push_back(start);
            Walk(end, changes + 1, plan, best);
            if (!best.empty()) return changes;
        }
        return -1;
    }

private:
    void Walk(const std::string& end, int legs, Plan& plan, BestPlans& best) const {
        const std::string here = plan.stations.back();
        for (std::size_t r = 0; r < m_routes.size(); ++r) {
            if (std::find(plan.routes.begin(), plan.routes.end(), r) != plan.routes.end()) continue;
            const std::set<std::string> next =
                legs == 1 ? std::set<std::string>{end} : std::set<std::string>(m_routes[r].stops.begin(), m_routes[r].stops.end());
            for (const std::string& to : next) {
                if (legs > 1 && to == end) continue;
                if (std::find(plan.stations.begin(), plan.stations.end(), to) != plan.stations.end()) continue;
                const int stops = Stops(r, here, to);
                if (stops <= 0) continue;
                plan.routes.push_back(r);
                plan.stations.push_back(to);
                plan.stops.push_back(stops);
                plan.total += stops;
                if (legs == 1) {
                    auto found = best.find(plan.routes);
                    if (found == best.end() || plan.Key() < found->second.Key()) best[plan.routes] = plan;
                } else {
                    Walk(end, legs - 1, plan, best);
                }
                plan.total -= stops;
                plan.stops.pop_back();
                plan.stations.pop_back();
                plan.routes.pop_back();
            }
        }
    }

public:
    // Rules 8 to 10.
    std::string Text(const BestPlans& best, int shown) const {
        // Rule 8: one entry per transfers and stops; its routes per leg.
        std::map<std::tuple<int, std::vector<int>, std::vector<std::string>>, std::vector<std::set<std::size_t>>> entries;
        for (const auto& [routes, plan] : best) {
            auto& legs = entries[plan.Key()];
            legs.resize(routes.size());
            for (std::size_t leg = 0; leg < routes.size(); ++leg) legs[leg].insert(routes[leg]);
        }
        std::string text;
        int number = 0;
        for (const auto& [key, legs] : entries) {
            if (shown != 0 && number == shown) break;
            const auto& [total, stops, transfers] = key;
            text += "方案" + std::to_string(++number) + "：";
            for (std::size_t leg = 0; leg < legs.size(); ++leg) {
                if (leg > 0) text += "到 " + transfers[leg - 1] + (leg + 1 == legs.size() ? " 再转 " : " 转 ");
                std::string names;
                for (std::size_t r : legs[leg]) names += (names.empty() ? "" : "/") + m_routes[r].name;
                text += names + " 路";
                if (legs.size() > 1) text += "（" + std::to_string(stops[leg]) + " 站）";
            }
            text += (legs.size() > 1 ? "可达，共 " : "可直达，共 ") + std::to_string(total) + " 站\r\n";
        }
        const int more = static_cast<int>(entries.size()) - number;
        if (more > 0) text += "另有 " + std::to_string(more) + " 个方案未列出。\r\n";
        return text;
    }

private:

    std::vector<BruteRoute> m_routes;
    std::vector<bool> m_oneWay;
    std::vector<bool> m_loop;
};

// Small networks on ten stations, with names that make twins (the same
// base), lone routes, a name bearing no base, and loops; short routes, so
// that many answers need two or three changes.
std::vector<BruteRoute> RandomRoutes(std::mt19937& rng) {
    static const char* const names[] = {"1(甲--戊)", "1(戊--甲)", "2", "3（东）", "3（西）", "8", "夜6",
                                        "(环)",      "环4",       "2", "5(",     "6"};
    std::uniform_int_distribution<int> routeCount(5, 10), length(2, 4), name(0, 11), percent(0, 99);
    std::uniform_int_distribution<std::size_t> station(0, kStations.size() - 1);
    std::vector<BruteRoute> routes(static_cast<std::size_t>(routeCount(rng)));
    for (BruteRoute& route : routes) {
        route.name = names[name(rng)];
        const int n = length(rng);
        for (int i = 0; i < n; ++i) route.stops.push_back(kStations[station(rng)]);
        if (percent(rng) < 25) route.stops.push_back(route.stops.front());   // a loop, or two alike
    }
    return routes;
}

std::string DataText(const std::vector<BruteRoute>& routes) {
    std::string text;
    for (const BruteRoute& route : routes) {
        text += route.name;
        for (const std::string& stop : route.stops) text += " " + stop;
        text += "\n";
    }
    return text;
}

// The ranked text with bands of a few keys, taken straight from the search.
std::string TextInSmallBands(TestSearch& search, const std::string& start, const std::string& end, int limit,
                             int shown, const ranked_plans::CPlanBands& bands) {
    CRouteIndex index;
    index.Synchronize(search);
    CRouteShapes shapes;
    shapes.Synchronize(index, search);
    const CPlanAnswer answer = ranked_plans::SearchPlans(index, shapes, search, index.FindStop(CString(start)),
                                                         index.FindStop(CString(end)), limit, shown, bands);
    return answer.nChanges >= 0 ? ranked_plans::PlanText(answer).Bytes() : "无法查到合适的路线！";
}

// Every limit and a few counts shown, in the window's bands and in bands of
// one and of a few keys; answers how many changes the brute force found.
int ExpectBruteText(const std::vector<BruteRoute>& routes, const std::string& start, const std::string& end) {
    const BruteNetwork brute(routes);
    BruteNetwork::BestPlans best;
    const int fewest = brute.FewestChanges(start, end, best);
    TestSearch search(DataText(routes));
    search.m_bRankedPlans = true;
    for (int limit = 0; limit <= 3; ++limit) {
        for (const int shown : {0, 1, 3}) {
            const std::string expected = fewest >= 0 && fewest <= limit ? brute.Text(best, shown) : "无法查到合适的路线！";
            search.m_nMaxChgTime = limit;
            search.m_nPlanCount = shown;
            search.m_strStart = start.c_str();
            search.m_strEnd = end.c_str();
            search.AnswerChangedQuery();
            EXPECT_EQ(search.m_strResult.Bytes(), expected) << DataText(routes) << start << " -> " << end << " at limit "
                                                            << limit << ", top " << shown;
            for (const ranked_plans::CPlanBands bands : {ranked_plans::CPlanBands{1, 1}, ranked_plans::CPlanBands{2, 3}}) {
                EXPECT_EQ(TextInSmallBands(search, start, end, limit, shown, bands), expected)
                    << DataText(routes) << start << " -> " << end << " at limit " << limit << ", top " << shown
                    << " in bands of " << bands.nFirstWritten << " and " << bands.nCounted;
            }
        }
    }
    return fewest;
}

// A fan: routes from 甲 to some of the stations P, one or two routes through
// the Ps and the Qs in a random order (now and then a pair of twins), routes
// from some Q to 乙; many plans of two changes, some merged, some alike in
// stops; now and then a route that makes a shorter way.
std::vector<BruteRoute> RandomFan(std::mt19937& rng) {
    const std::vector<std::string> ps = {"丙", "丁", "戊", "己"}, qs = {"庚", "辛", "壬", "癸"};
    std::uniform_int_distribution<int> count(1, 5), pick(0, 3), percent(0, 99);
    std::vector<BruteRoute> routes;
    for (int i = count(rng); i > 0; --i) routes.push_back({"a" + std::to_string(i), {"甲", ps[static_cast<std::size_t>(pick(rng))]}});
    std::vector<std::string> middle;
    for (std::size_t k = 0; k < ps.size(); ++k) {
        if (percent(rng) < 80) middle.push_back(ps[k]);
        if (percent(rng) < 80) middle.push_back(qs[k]);
    }
    std::shuffle(middle.begin(), middle.end(), rng);
    if (percent(rng) < 30) {
        routes.push_back({"c(东)", middle});
        routes.push_back({"c(西)", std::vector<std::string>(middle.rbegin(), middle.rend())});
    } else {
        routes.push_back({"c", middle});
        if (percent(rng) < 40) routes.push_back({"夜c", middle});
    }
    for (int j = count(rng); j > 0; --j) routes.push_back({"b" + std::to_string(j), {qs[static_cast<std::size_t>(pick(rng))], "乙"}});
    if (percent(rng) < 20) routes.push_back({"d", {ps[static_cast<std::size_t>(pick(rng))], "乙"}});
    return routes;
}

// A route that stops at 丙 before each of several other stations (a loop or
// a twin now and then), and short routes from 甲 and to 乙 onto it.
std::vector<BruteRoute> RandomRepeatedStation(std::mt19937& rng) {
    const std::vector<std::string> others = {"丁", "戊", "己", "庚", "辛", "壬"};
    std::uniform_int_distribution<int> visits(2, 10), pick(0, 5), percent(0, 99);
    BruteRoute repeated{percent(rng) < 30 ? "z(东)" : "z", {}};
    for (int i = visits(rng); i > 0; --i) {
        repeated.stops.push_back("丙");
        repeated.stops.push_back(others[static_cast<std::size_t>(pick(rng))]);
    }
    if (percent(rng) < 30) std::swap(repeated.stops.front(), repeated.stops.back());
    if (percent(rng) < 30) repeated.stops.push_back(repeated.stops.front());   // a loop
    std::vector<BruteRoute> routes = {repeated};
    if (repeated.name == "z(东)") routes.push_back({"z(西)", std::vector<std::string>(repeated.stops.rbegin(), repeated.stops.rend())});
    routes.push_back({"x", {"甲", percent(rng) < 50 ? "丙" : others[static_cast<std::size_t>(pick(rng))]}});
    routes.push_back({"y", {others[static_cast<std::size_t>(pick(rng))], "乙"}});
    if (percent(rng) < 50) routes.push_back({"w", {"丙", others[static_cast<std::size_t>(pick(rng))], "乙"}});
    return routes;
}

TEST(RankedPlansDifferentialTest, FansMatchTheRulesInAnyBands) {
    std::mt19937 rng(35);
    int answered = 0;
    for (int network = 0; network < 150; ++network) answered += ExpectBruteText(RandomFan(rng), "甲", "乙") >= 0 ? 1 : 0;
    EXPECT_GE(answered, 100);
}

TEST(RankedPlansDifferentialTest, AStationPassedManyTimesMatchesTheRules) {
    std::mt19937 rng(3535);
    int answered = 0;
    for (int network = 0; network < 150; ++network) {
        const std::vector<BruteRoute> routes = RandomRepeatedStation(rng);
        for (const auto& [start, end] : {std::pair<const char*, const char*>{"甲", "乙"}, {"丙", "乙"}, {"乙", "丙"}}) {
            answered += ExpectBruteText(routes, start, end) >= 0 ? 1 : 0;
        }
    }
    EXPECT_GE(answered, 250);
}

TEST(RankedPlansDifferentialTest, MatchesEveryPlanEnumeratedFromTheRules) {
    std::mt19937 rng(20261217);
    // How often each number of changes answered, and how often entries
    // merged plans: the networks must reach all of them.
    int answeredAt[4] = {};
    int merged = 0;
    for (int network = 0; network < 400; ++network) {
        const std::vector<BruteRoute> routes = RandomRoutes(rng);
        std::string text;
        for (const BruteRoute& route : routes) {
            text += route.name;
            for (const std::string& stop : route.stops) text += " " + stop;
            text += "\n";
        }
        const BruteNetwork brute(routes);
        TestSearch search(text);
        search.m_bRankedPlans = true;
        for (const std::string& start : kStations) {
            for (const std::string& end : kStations) {
                if (start == end) continue;
                BruteNetwork::BestPlans best;
                const int fewest = brute.FewestChanges(start, end, best);
                if (fewest >= 0) ++answeredAt[fewest];
                for (int limit = 0; limit <= 3; ++limit) {
                    const int shown = (network + limit) % 4;
                    search.m_nMaxChgTime = limit;
                    search.m_nPlanCount = shown;
                    search.m_strStart = start.c_str();
                    search.m_strEnd = end.c_str();
                    search.AnswerChangedQuery();
                    const std::string expected =
                        fewest >= 0 && fewest <= limit ? brute.Text(best, shown) : "无法查到合适的路线！";
                    ASSERT_EQ(search.m_strResult.Bytes(), expected)
                        << text << start << " -> " << end << " at limit " << limit << ", top " << shown;
                    for (const CPlanEntry& entry : search.GetPlanAnswer().entries) {
                        for (const CPlanLeg& leg : entry.legs) merged += leg.routes.size() > 1 ? 1 : 0;
                    }
                }
            }
        }
    }
    for (int changes = 0; changes < 4; ++changes) EXPECT_GE(answeredAt[changes], 300) << changes << " changes";
    EXPECT_GE(merged, 300);
}

}  // namespace
