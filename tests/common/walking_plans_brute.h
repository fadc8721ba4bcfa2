// A brute-force reading of the rules of plans that walk and take time:
// every plan there is, enumerated straight from the rules, its best per
// sequence of routes, the entries in the chosen order and their text. The
// differential test and the fuzz target compare the search with it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "geo/great_circle.h"
#include "search/plans/plan_strategy.h"

namespace walking_brute {

// Stops stand in running order. A list of three or more whose last stop repeats the first is a
// loop, so A B A counts as one and A A does not.
struct Route {
    std::string name;
    std::vector<std::string> stops;
};

struct Place {
    double latitude;
    double longitude;
};

// A route's name up to its first "(" or "（", stepping by whole GBK
// characters; the whole name when it has neither.
inline std::string BaseName(const std::string& name) {
    // Stepping over both bytes of a GBK character keeps its second byte from being read as the
    // start of the next, so an A3 A8 pair that straddles two characters does not cut the name. A
    // lone lead byte at the end moves i past the size, which ends the loop.
    for (std::size_t i = 0; i < name.size();) {
        if (name[i] == '(' || name.compare(i, 2, "\xA3\xA8") == 0) return name.substr(0, i);
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        i += byte >= 0x81 && byte <= 0xFE ? 2 : 1;
    }
    return name;
}

// What BestLeg returns for one ride. The -1 stays when the route offers no ride between the two
// stations, so callers test stops before using the rest.
struct Leg {
    int stops = -1;
    std::int64_t seconds = 0;
    std::vector<std::string> passed;   // between the ends
};

// Leg l boards at stations[2 * l] and alights at stations[2 * l + 1]. A whole plan has one more
// walk than routes: walks[l] comes before leg l and the last one leads to the end. A plan on foot
// has no routes and a single walk.
struct Plan {
    std::vector<std::size_t> routes;
    std::vector<std::string> stations;   // b1, a1, ...
    std::vector<int> stops;
    std::vector<std::int64_t> seconds;
    // -1 rather than 0 marks a missing walk, because two stations with different names can lie 0
    // metres apart and still be walked between.
    std::vector<int> walks;              // start, between legs, end: -1 for none
    int changes = 0, total = 0, walk = 0;
    std::int64_t allSeconds = 0;
};

using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::vector<int>,
                       std::vector<std::int64_t>, std::vector<std::string>>;

// Callers pass the result of AllPlans to Entries, and the entries to Text. Entries also leaves the
// merged route names in m_merged, so Text must get the entries of the latest Entries call.
class Network {
public:
    Network(std::vector<Route> routes, std::map<std::string, Place> places, int walkLimit)
        : m_routes(std::move(routes)), m_places(std::move(places)), m_walkLimit(walkLimit) {
        for (const Route& r : m_routes) {
            const std::string base = BaseName(r.name);
            // The count includes the route itself, so more than one means another route shares the
            // base name. "5(A)" and "5(B)" both reduce to "5" and both run forward only. An empty
            // base, as in "(A)", pairs with nothing.
            m_oneWay.push_back(!base.empty() && std::count_if(m_routes.begin(), m_routes.end(), [&](const Route& o) {
                                                    return BaseName(o.name) == base;
                                                }) > 1);
            m_loop.push_back(r.stops.size() >= 3 && r.stops.front() == r.stops.back());
        }
        // Only the stations a route holds have locations.
        std::set<std::string> held;
        for (const Route& r : m_routes) held.insert(r.stops.begin(), r.stops.end());
        for (auto place = m_places.begin(); place != m_places.end();) {
            place = held.count(place->first) ? std::next(place) : m_places.erase(place);
        }
        // Set after the pruning: locations that belong to no route's stations leave the network
        // untimed, without walks or minutes.
        m_timed = !m_places.empty();
    }

    bool Timed() const { return m_timed; }

    std::optional<int> Metres(const std::string& x, const std::string& y) const {
        const auto a = m_places.find(x), b = m_places.find(y);
        if (a == m_places.end() || b == m_places.end()) return std::nullopt;
        return static_cast<int>(WholeMetresBetween(a->second.latitude, a->second.longitude, b->second.latitude,
                                                   b->second.longitude));
    }
    // Gives the metres, or -1 for no walk: same station, limit 0, a missing location or a distance
    // above the limit. A distance equal to the limit is allowed, and 0 is a valid walk, so callers
    // compare with 0 and not for truth.
    int Walk(const std::string& x, const std::string& y) const {
        if (!m_timed || x == y || m_walkLimit == 0) return -1;
        const std::optional<int> m = Metres(x, y);
        return m && *m <= m_walkLimit ? *m : -1;
    }
    // 0.8 seconds a metre, rounded to the nearest second in whole numbers: 100 m gives 402 / 5 =
    // 80, and 3 m gives 14 / 5 = 2.
    static std::int64_t WalkSeconds(int m) { return (4 * m + 2) / 5; }
    std::int64_t Hop(const std::string& u, const std::string& v) const {
        const std::optional<int> m = Metres(u, v);
        // 0.24 seconds a metre, rounded to the nearest second: 1000 m gives 24050 / 100 = 240. A
        // hop with an unlocated end counts 180.
        return m ? (24 * static_cast<std::int64_t>(*m) + 50) / 100 : 180;
    }

    // Every occurrence pair and direction; the fewest stops, then seconds,
    // then positions, forward first.
    Leg BestLeg(std::size_t r, const std::string& x, const std::string& y) const {
        std::vector<std::string> list = m_routes[r].stops;
        // The closing stop repeats the first. Dropping it makes the length the number of hops
        // round the loop, which the modulo steps below rely on.
        if (m_loop[r]) list.pop_back();
        const int length = static_cast<int>(list.size());
        std::optional<std::tuple<int, std::int64_t, int, int, int>> best;
        Leg leg;
        for (int i = 0; i < length; ++i) {
            for (int j = 0; j < length; ++j) {
                if (list[static_cast<std::size_t>(i)] != x || list[static_cast<std::size_t>(j)] != y) continue;
                for (int dir = 0; dir < 2; ++dir) {
                    if (dir == 1 && m_oneWay[r]) continue;
                    int stops;
                    if (!m_loop[r]) {
                        stops = dir == 0 ? j - i : i - j;
                    } else {
                        // The second modulo brings a negative remainder into range. With length 5,
                        // i = 3 and j = 1, forward gives 3 stops and backward 2. Equal positions
                        // give 0 and are skipped, so a full round is no ride.
                        stops = dir == 0 ? ((j - i) % length + length) % length : ((i - j) % length + length) % length;
                    }
                    if (stops <= 0) continue;
                    std::int64_t seconds = 0;
                    std::vector<std::string> passed;
                    for (int n = 0, at = i; n < stops; ++n) {
                        // The wrap matters for loops only; on other routes the stop count keeps
                        // the position inside the list.
                        const int next = dir == 0 ? (at + 1) % length : (at + length - 1) % length;
                        seconds += Hop(list[static_cast<std::size_t>(at)], list[static_cast<std::size_t>(next)]);
                        if (n + 1 < stops) passed.push_back(list[static_cast<std::size_t>(next)]);
                        at = next;
                    }
                    // Positions and direction settle ties in stops and seconds. This fixes which
                    // stations count as passed, and Extend may reject the leg because of them.
                    const auto candidate = std::make_tuple(stops, seconds, i, j, dir);
                    if (!best || candidate < *best) {
                        best = candidate;
                        leg = {stops, seconds, passed};
                    }
                }
            }
        }
        return leg;
    }

    // Every plan with mostChanges changes or fewer (no order counts more
    // than the limit).
    std::vector<Plan> AllPlans(const std::string& start, const std::string& end, int mostChanges = 3) const {
        std::vector<Plan> all;
        // A walk straight to the end is a plan with 0 changes, so where it exists Entries finds 0
        // as the fewest.
        if (const int m = Walk(start, end); m >= 0) {
            Plan onFoot;
            onFoot.walks = {m};
            onFoot.walk = m;
            onFoot.allSeconds = WalkSeconds(m);
            all.push_back(onFoot);
        }
        // Each round builds the plans with exactly this many legs, so no plan is produced in two
        // rounds.
        for (int legs = 1; legs <= mostChanges + 1; ++legs) {
            Plan plan;
            Extend(start, end, legs, start, plan, all);
        }
        return all;
    }

    // The entries in the order, best first, of the plans that count.
    std::vector<Plan> Entries(const std::vector<Plan>& all, int limit, PlanOrder order) const {
        int fewest = -1;
        for (const Plan& p : all) {
            if (p.changes <= limit) fewest = fewest < 0 ? p.changes : std::min(fewest, p.changes);
        }
        if (fewest < 0) return {};
        // The time and walk orders also admit one change more than the fewest, within the limit.
        // With fewest 1 and limit 2, the changes order stops at 1 and the others at 2; with limit
        // 1 all stop at 1.
        const int most = order == PlanOrder::changes ? fewest : std::min(limit, fewest + 1);
        std::map<std::vector<std::size_t>, Plan> best;
        for (const Plan& p : all) {
            if (p.changes > most) continue;
            auto found = best.find(p.routes);
            if (found == best.end() || KeyOf(p, order) < KeyOf(found->second, order)) best[p.routes] = p;
        }
        // Plans with equal keys differ only in their routes and become one entry. Equal keys imply
        // equal changes, so all plans of a group have the same number of legs. The map's ascending
        // order puts the best entry first.
        std::map<Key, std::vector<Plan>> merged;
        for (const auto& [routes, p] : best) merged[KeyOf(p, order)].push_back(p);
        std::vector<Plan> entries;
        for (const auto& [key, plans] : merged) entries.push_back(plans.front());
        m_merged.clear();
        for (const auto& [key, plans] : merged) {
            // For each leg, the routes that can serve it across the group; m_merged keeps the same
            // positions as entries.
            std::vector<std::set<std::size_t>> legs(plans.front().routes.size());
            for (const Plan& p : plans) {
                for (std::size_t l = 0; l < legs.size(); ++l) legs[l].insert(p.routes[l]);
            }
            m_merged.push_back(legs);
        }
        return entries;
    }

    // The text of the entries, N shown (0: all), as the search writes it.
    std::string Text(const std::vector<Plan>& entries, int shown) const {
        std::string text;
        int number = 0;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (shown != 0 && number == shown) break;
            text += "方案" + std::to_string(++number) + "：" + Line(entries[e], m_merged[e]) + "\r\n";
        }
        // With 12 entries and 10 shown, ten lines are written and the closing line reports 2 more.
        const int more = static_cast<int>(entries.size()) - number;
        if (more > 0) text += "另有 " + std::to_string(more) + " 个方案未列出。\r\n";
        return text;
    }

private:
    // The leading four numbers change places with the order; the rest breaks ties the same way in
    // each. Without locations every hop takes 180 seconds, so among plans with equal changes the
    // time ranks them by stops.
    static Key KeyOf(const Plan& p, PlanOrder order) {
        const std::vector<std::string> stations = p.stations;
        switch (order) {
        case PlanOrder::time:
            return {p.allSeconds, p.changes, p.total, p.walk, p.stops, p.seconds, stations};
        case PlanOrder::walk:
            return {p.walk, p.allSeconds, p.changes, p.total, p.stops, p.seconds, stations};
        case PlanOrder::changes:
            break;
        }
        return {p.changes, p.allSeconds, p.total, p.walk, p.stops, p.seconds, stations};
    }

    // Legs from here (the start, or the last leg's end), then the end.
    void Extend(const std::string& start, const std::string& end, int legs, const std::string& here, Plan& plan,
                std::vector<Plan>& all) const {
        const std::size_t done = plan.routes.size();
        if (static_cast<int>(done) == legs) {
            const int m = here == end ? 0 : Walk(here, end);
            if (m < 0) return;
            Plan whole = plan;
            whole.walks.push_back(here == end ? -1 : m);
            whole.walk += here == end ? 0 : m;
            whole.allSeconds += here == end ? 0 : WalkSeconds(m);
            if (Distinct(start, end, whole, true)) all.push_back(whole);
            return;
        }
        for (std::size_t r = 0; r < m_routes.size(); ++r) {
            // A route may serve one leg of a plan only.
            if (std::find(plan.routes.begin(), plan.routes.end(), r) != plan.routes.end()) continue;
            // The set drops repeated stops, so each pair of stations is tried once; BestLeg looks
            // through the occurrences itself.
            const std::set<std::string> names(m_routes[r].stops.begin(), m_routes[r].stops.end());
            for (const std::string& board : names) {
                const int m = board == here ? 0 : Walk(here, board);
                if (m < 0) continue;
                for (const std::string& to : names) {
                    const Leg leg = BestLeg(r, board, to);
                    if (leg.stops <= 0) continue;
                    // Only the best leg is judged: if it runs through the start or the end, the
                    // pair is dropped and no longer ride between the same stations is tried.
                    if (std::count(leg.passed.begin(), leg.passed.end(), start) ||
                        std::count(leg.passed.begin(), leg.passed.end(), end)) {
                        continue;
                    }
                    Plan next = plan;
                    next.routes.push_back(r);
                    next.stations.push_back(board);
                    next.stations.push_back(to);
                    next.stops.push_back(leg.stops);
                    next.seconds.push_back(leg.seconds);
                    next.walks.push_back(board == here ? -1 : m);
                    next.walk += board == here ? 0 : m;
                    next.total += leg.stops;
                    next.changes = static_cast<int>(next.routes.size()) - 1;
                    // Each leg after the first adds 300 seconds for the change, on top of any walk
                    // to its boarding station.
                    next.allSeconds += leg.seconds + (board == here ? 0 : WalkSeconds(m)) + (done > 0 ? 300 : 0);
                    if (!Distinct(start, end, next, false)) continue;
                    Extend(start, end, legs, to, next, all);
                }
            }
        }
    }

    // S, b1, a1, ..., an, T pairwise different, a station of a change and
    // S = b1, an = T counted once.
    // Partial plans (not whole) are checked without the end: their last
    // station may be it only on the last leg, which whole plans check.
    static bool Distinct(const std::string& start, const std::string& end, const Plan& p, bool whole) {
        std::vector<std::string> seen = {start};
        for (std::size_t l = 0; l < p.routes.size(); ++l) {
            // A boarding station reached without a walk is the station before it, already in the
            // list. Adding it again would reject every ordinary change.
            if (p.walks[l] >= 0) seen.push_back(p.stations[2 * l]);
            seen.push_back(p.stations[2 * l + 1]);
        }
        if (whole && p.walks.back() >= 0) seen.push_back(end);
        // An end reached too early is let through here, but it stays among the earlier stations,
        // so the whole plan then holds it twice and is rejected.
        if (!whole && p.stations.back() == end) seen.pop_back();
        std::set<std::string> unique(seen.begin(), seen.end());
        return unique.size() == seen.size();
    }

    std::string Names(const std::set<std::size_t>& routes) const {
        std::string names;
        for (std::size_t r : routes) names += (r == *routes.begin() ? "" : "/") + m_routes[r].name;   // a name may be empty
        return names;
    }

    std::string Line(const Plan& p, const std::vector<std::set<std::size_t>>& legs) const {
        const std::size_t n = p.routes.size();
        if (!m_timed) {
            // Walk refuses every walk in an untimed network, so a single leg is direct and each
            // later leg boards where the one before alighted.
            if (n == 1) return Names(legs[0]) + " 路可直达，共 " + std::to_string(p.total) + " 站";
            std::string text;
            for (std::size_t l = 0; l < n; ++l) {
                if (l > 0) text += "到 " + p.stations[2 * l] + (l + 1 == n ? " 再转 " : " 转 ");
                text += Names(legs[l]) + " 路（" + std::to_string(p.stops[l]) + " 站）";
            }
            return text + "可达，共 " + std::to_string(p.total) + " 站";
        }
        // Rounded up to whole minutes: 60 seconds give 1 and 61 give 2.
        const std::string minutes = "，约 " + std::to_string((p.allSeconds + 59) / 60) + " 分钟";
        if (n == 0) return "步行 " + std::to_string(p.walk) + " 米可达" + minutes;
        if (n == 1 && p.walks[0] < 0 && p.walks[1] < 0) {
            return Names(legs[0]) + " 路可直达，共 " + std::to_string(p.total) + " 站" + minutes;
        }
        std::string text;
        for (std::size_t l = 0; l < n; ++l) {
            // A single leg with a walk at either end also comes through this loop and gets no
            // change wording, since that needs l > 0.
            if (l == 0 && p.walks[0] >= 0) text += "步行 " + std::to_string(p.walks[0]) + " 米到 " + p.stations[0] + " 乘 ";
            if (l > 0) {
                text += "到 " + p.stations[2 * l - 1] + " ";
                if (p.walks[l] >= 0) text += "步行 " + std::to_string(p.walks[l]) + " 米到 " + p.stations[2 * l] + " ";
                text += l + 1 == n ? "再转 " : "转 ";
            }
            text += Names(legs[l]) + " 路（" + std::to_string(p.stops[l]) + " 站）";
        }
        if (p.walks[n] >= 0) text += "到 " + p.stations[2 * n - 1] + " 步行 " + std::to_string(p.walks[n]) + " 米";
        text += "可达，共 " + std::to_string(p.total) + " 站";
        // The walking total is left out when it is 0, even if a walk of 0 metres was written
        // above.
        if (p.walk > 0) text += "，步行 " + std::to_string(p.walk) + " 米";
        return text + minutes;
    }

    std::vector<Route> m_routes;
    std::map<std::string, Place> m_places;
    int m_walkLimit;
    std::vector<bool> m_oneWay;
    std::vector<bool> m_loop;
    bool m_timed = false;
    // Mutable because the const Entries refills it on each call that finds a plan within the
    // limit.
    mutable std::vector<std::vector<std::set<std::size_t>>> m_merged;
};

}  // namespace walking_brute
