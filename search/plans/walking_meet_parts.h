// The pieces the two sides of the walking meet (walking_meet.h) share: the
// records of a level's end side and steps, the best half at each station,
// the legs of one route swept once a station, and the walks around a
// station. Only walking_meet.cpp and walking_meet_end.cpp include it.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "search/plans/half_plans.h"
#include "search/plans/walking_meet.h"

namespace ranked_plans {

namespace meet {

inline std::size_t At(int n) { return static_cast<std::size_t>(n); }

// Calls f(station, metres) for the station itself (0 m) and every station
// a walk away from it.
template <typename F>
void ForStationAndWalks(const CPlanGeography& geography, int nStation, F&& f) {
    f(nStation, 0);
    for (const CNearbyStation* walk = geography.WalksBegin(nStation); walk != geography.WalksEnd(nStation); ++walk) {
        f(static_cast<int>(walk->station), static_cast<int>(walk->metres));
    }
}

inline void AddWalks(const CPlanGeography& geography, CStationSet& stations) {
    const std::vector<int> members = stations.Members();
    for (int station : members) ForStationAndWalks(geography, station, [&](int to, int) { stations.Add(to); });
}

// Calls f(first, last) for each run of [first, last) equal by same.
template <typename T, typename Same, typename F>
void ForEachRun(T* first, T* last, Same&& same, F&& f) {
    while (first != last) {
        T* end = first + 1;
        while (end != last && same(*first, *end)) ++end;
        f(first, end);
        first = end;
    }
}

// The legs of one route from or into some of its stations, each station's
// swept once and kept while the route is at hand.
class CLegsOfRoute {
public:
    struct CLeg {
        int nStation;   // the other end
        CLegPath path;
    };

    explicit CLegsOfRoute(int nStops) : m_at(At(nStops), {0, 0}) {}

    // sweep(legs) appends the station's legs.
    template <typename Sweep>
    void Add(int nStation, Sweep&& sweep) {
        const std::size_t first = m_legs.size();
        sweep(m_legs);
        m_at[At(nStation)] = {first, m_legs.size()};
        m_stations.push_back(nStation);
    }
    const CLeg* Begin(int nStation) const { return m_legs.data() + m_at[At(nStation)].first; }
    const CLeg* End(int nStation) const { return m_legs.data() + m_at[At(nStation)].second; }
    void Clear() {
        for (int station : m_stations) m_at[At(station)] = {0, 0};
        m_stations.clear();
        m_legs.clear();
    }

private:
    std::vector<std::pair<std::size_t, std::size_t>> m_at;
    std::vector<CLeg> m_legs;
    std::vector<int> m_stations;
};

// A half of one leg on a route, with a walk of nMetres before or after it.
inline CFoundPlan OneLeg(int nRoute, int nFrom, int nTo, const CLegPath& path, int nMetres) {
    CFoundPlan half;
    half.nLegs = 1;
    half.routes[0] = nRoute;
    half.stations[0] = nFrom;
    half.stations[1] = nTo;
    half.stops[0] = path.nStops;
    half.seconds[0] = path.nSeconds;
    half.nTotal = path.nStops;
    half.nWalk = nMetres;
    half.nSeconds = path.nSeconds + CPlanGeography::WalkSeconds(nMetres);
    return half;
}

}  // namespace meet

using meet::At;

// A step between a leg and a leg on nRoute at nStation, with nMetres of
// walking between them (0 for a change); nLeg: the index of the leg on the
// other side.
struct CWalkingMeet::CStep {
    int nRoute;
    int nStation;
    int nLeg;
    int nMetres;

    static bool BeforeInRoute(const CStep& a, const CStep& b) {
        if (a.nRoute != b.nRoute) return a.nRoute < b.nRoute;
        return a.nStation < b.nStation;
    }
    static bool SameRoute(const CStep& a, const CStep& b) { return a.nRoute == b.nRoute; }
    static bool SameStation(const CStep& a, const CStep& b) { return a.nStation == b.nStation; }
};

// A group holds the end halves of one sequence of routes; each filed entry,
// the best of a group's halves starting at one station.
struct CWalkingMeet::CEndSide {
    struct CFiled {
        int nStation;
        int nGroup;
        std::size_t nHalf;
        bool bAlone;   // the only half of the group there
    };

    CEndSide(int nStops, int nLegs) : nLegs(nLegs), startReach(nStops), meeting(nStops) {}

    int nLegs;   // of each end half
    std::vector<CFoundPlan> lastLegs;   // by route
    CStationSet startReach;   // where an end half may start
    std::vector<char> boardingRoutes;   // the routes serving those stations
    std::vector<CFoundPlan> halves;
    std::vector<CFiled> filed;   // by station
    std::vector<std::array<int, 2>> groups;   // the routes, -1 after one leg
    // The steps of each group of two legs, [first, last) of groupSteps.
    std::vector<CStep> groupSteps;
    std::vector<std::pair<std::size_t, std::size_t>> stepsOfGroup;
    CStationSet meeting;   // where a half from the start may end
    std::vector<char> innerRoutes;   // the routes serving those stations
    // Every half of a group at a station, sorted, once asked for.
    std::map<std::pair<int, int>, std::vector<CFoundPlan>> wholeRuns;
};

// The best of the halves offered at each station, and how many there were.
class CWalkingMeet::CBestAtStation {
public:
    CBestAtStation(const CPlanKeys& keys, int nStops) : m_keys(keys), m_slotOf(At(nStops), -1) {}

    void Offer(int nStation, const CFoundPlan& half) {
        int& slot = m_slotOf[At(nStation)];
        if (slot < 0) {
            slot = static_cast<int>(m_best.size());
            m_best.push_back(half);
            m_count.push_back(1);
            m_stations.push_back(nStation);
            return;
        }
        ++m_count[At(slot)];
        if (m_keys.Compare(half, m_best[At(slot)]) < 0) m_best[At(slot)] = half;
    }

    // Calls f(station, best, alone) for every station offered, and forgets.
    template <typename F>
    void Drain(F&& f) {
        for (std::size_t slot = 0; slot < m_stations.size(); ++slot) {
            f(m_stations[slot], m_best[slot], m_count[slot] == 1);
            m_slotOf[At(m_stations[slot])] = -1;
        }
        m_best.clear();
        m_count.clear();
        m_stations.clear();
    }

private:
    const CPlanKeys& m_keys;
    std::vector<int> m_slotOf;
    std::vector<CFoundPlan> m_best;
    std::vector<int> m_count;
    std::vector<int> m_stations;
};

struct CWalkingMeet::CBoarding {
    int nRoute;
    int nStation;
    int nMetres;
};

// For each route m_steps change onto: sweeps its legs from each step's
// station once (bInto: into it), keeping those whose other end is in ends,
// neither end of the plan, and that pass no end; then calls f(route, its
// legs, first, last) for each run of steps whose legs in legs share a route
// (legs is sorted by route, so the steps are sorted by their leg for it).
template <typename F>
void CWalkingMeet::ForEachStepGroup(const std::vector<CFoundPlan>& legs, bool bInto, const CStationSet& ends, F&& f) {
    meet::CLegsOfRoute legsOfRoute(m_index.GetStopCount());
    const auto sameLegRoute = [&](const CStep& a, const CStep& b) {
        return legs[At(a.nLeg)].routes[0] == legs[At(b.nLeg)].routes[0];
    };
    meet::ForEachRun(m_steps.data(), m_steps.data() + m_steps.size(), CStep::SameRoute,
                     [&](CStep* routeFirst, CStep* routeLast) {
        if (Stopped()) return;
        const int route = routeFirst->nRoute;
        meet::ForEachRun(routeFirst, routeLast, CStep::SameStation, [&](const CStep* at, const CStep*) {
            legsOfRoute.Add(at->nStation, [&](std::vector<meet::CLegsOfRoute::CLeg>& found) {
                const auto keep = [&](int other, const CLegPath& path) {
                    if (path.bPassesEnds || other == m_nStart || other == m_nEnd || !ends.Has(other)) return;
                    found.push_back({other, path});
                };
                if (bInto) {
                    m_paths.ForEachInto(route, at->nStation, keep);
                } else {
                    m_paths.ForEach(route, at->nStation, keep);
                }
            });
        });
        std::sort(routeFirst, routeLast, [](const CStep& a, const CStep& b) { return a.nLeg < b.nLeg; });
        meet::ForEachRun(routeFirst, routeLast, sameLegRoute, [&](const CStep* first, const CStep* last) {
            if (!Stopped()) f(route, legsOfRoute, first, last);
        });
        legsOfRoute.Clear();
    });
}

}  // namespace ranked_plans
