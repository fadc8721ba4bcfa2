// The halves to the end are filed only at stations the start may reach with
// the legs of its half (taken loosely, walks included), and a half from the
// start is kept only at a station where a filed half starts or a walk from
// one: between stations far apart that leaves a narrow band in the middle.
// Every half holds different stations, neither end among its inner ones,
// and no leg passes the start or the end; joining checks the rest.
//
// Only the best end half of a sequence at a station is filed. When the best
// half from the start clashes with it, every end half there is found again,
// sorted, and kept for the rest of the query.
#include "search/plans/walking_meet.h"

#include <algorithm>
#include <map>

#include "search/plans/half_plans.h"

namespace ranked_plans {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

// Calls f(station, metres) for the station itself (0 m) and every station
// a walk away from it.
template <typename F>
void ForStationAndWalks(const CPlanGeography& geography, int nStation, F&& f) {
    f(nStation, 0);
    for (const CNearbyStation* walk = geography.WalksBegin(nStation); walk != geography.WalksEnd(nStation); ++walk) {
        f(static_cast<int>(walk->station), static_cast<int>(walk->metres));
    }
}

void AddWalks(const CPlanGeography& geography, CStationSet& stations) {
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
CFoundPlan OneLeg(int nRoute, int nFrom, int nTo, const CLegPath& path, int nMetres) {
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

// Two legs: first, a change or a walk of nMetres, then second.
CFoundPlan TwoLegs(const CFoundPlan& first, const CFoundPlan& second, int nMetres) {
    return Joined(first, second, nMetres);
}

}  // namespace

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

// Sorts steps by route, then station: counted into their routes first, since
// a level's steps are many and its routes few, then each route's sorted.
void CWalkingMeet::SortByRoute(std::vector<CStep>& steps) {
    std::vector<std::size_t> starts(At(m_index.GetRouteCount()) + 1, 0);
    for (const CStep& step : steps) ++starts[At(step.nRoute) + 1];
    for (std::size_t route = 1; route < starts.size(); ++route) starts[route] += starts[route - 1];
    m_sortedSteps.resize(steps.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const CStep& step : steps) m_sortedSteps[next[At(step.nRoute)]++] = step;
    for (std::size_t route = 0; route + 1 < starts.size(); ++route) {
        std::sort(m_sortedSteps.begin() + static_cast<std::ptrdiff_t>(starts[route]),
                  m_sortedSteps.begin() + static_cast<std::ptrdiff_t>(starts[route + 1]), CStep::BeforeInRoute);
    }
    steps.swap(m_sortedSteps);
}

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

CWalkingMeet::CWalkingMeet(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography,
                           const CPlanKeys& keys, CLegPaths& paths, int nStart, int nEnd)
    : m_index(index), m_shapes(shapes), m_geography(geography), m_keys(keys), m_paths(paths), m_nStart(nStart),
      m_nEnd(nEnd), m_startBest(std::make_unique<CBestAtStation>(keys, index.GetStopCount())) {}

CWalkingMeet::~CWalkingMeet() = default;

bool CWalkingMeet::Find(int nLegs, CPlanBand* pBand) {
    m_pBand = pBand;
    m_bFound = false;
    if (nLegs == 1) {
        FindDirect();
    } else {
        CEndSide& side = EndSide(nLegs);
        if (m_bestByGroup.size() < side.groups.size()) m_bestByGroup.resize(side.groups.size());
        JoinStartHalves(nLegs - nLegs / 2, side);
    }
    m_pBand = nullptr;
    return m_bFound;
}

CWalkingMeet::CEndSide& CWalkingMeet::EndSide(int nLegs) {
    std::unique_ptr<CEndSide>& side = m_endSides[At(nLegs)];
    if (!side) {
        side = std::make_unique<CEndSide>(m_index.GetStopCount(), nLegs / 2);
        side->startReach = MeetingFromStart(nLegs - nLegs / 2);
        FileEndHalves(*side);
    }
    return *side;
}

// The stations a half of so many legs from the start may end at, and those
// a walk from them, loosely.
CStationSet CWalkingMeet::MeetingFromStart(int nStartLegs) const {
    const int stops = m_index.GetStopCount();
    CStationSet reach(stops);
    reach.Add(m_nStart);
    AddWalks(m_geography, reach);
    for (int leg = 0; leg < nStartLegs; ++leg) {
        CStationSet next(stops);
        AddReachByOneLeg(m_index, m_shapes, reach, true, next);
        AddWalks(m_geography, next);
        reach = std::move(next);
    }
    return reach;
}

// Every leg into the end or a station a walk from it, with that walk.
std::vector<CFoundPlan> CWalkingMeet::LastLegs() {
    std::vector<CFoundPlan> legs;
    ForStationAndWalks(m_geography, m_nEnd, [&](int to, int metres) {
        if (to == m_nStart) return;
        for (const CRouteIndex::CServing* s = m_index.ServingBegin(to); s != m_index.ServingEnd(to); ++s) {
            m_paths.ForEachInto(s->nRoute, to, [&](int from, const CLegPath& path) {
                if (path.bPassesEnds || from == m_nStart || from == m_nEnd) return;
                legs.push_back(OneLeg(s->nRoute, from, to, path, metres));
            });
        }
    });
    std::sort(legs.begin(), legs.end(), [](const CFoundPlan& a, const CFoundPlan& b) { return a.routes[0] < b.routes[0]; });
    return legs;
}

void CWalkingMeet::FileEndHalves(CEndSide& side) {
    side.lastLegs = LastLegs();
    side.boardingRoutes = RoutesServing(m_index, side.startReach);
    const std::vector<CFoundPlan>& lastLegs = side.lastLegs;
    const auto sameRoute = [](const CFoundPlan& a, const CFoundPlan& b) { return a.routes[0] == b.routes[0]; };
    CBestAtStation best(m_keys, m_index.GetStopCount());
    ForEachRun(lastLegs.data(), lastLegs.data() + lastLegs.size(), sameRoute,
               [&](const CFoundPlan* first, const CFoundPlan* last) {
                   const int lastRoute = first->routes[0];
                   if (side.nLegs == 1) {
                       for (const CFoundPlan* leg = first; leg != last; ++leg) {
                           if (side.startReach.Has(leg->stations[0])) best.Offer(leg->stations[0], *leg);
                       }
                       FileGroup(best, {lastRoute, -1}, side);
                   }
               });
    if (side.nLegs == 2) FileTwoLegHalves(side, best);
    std::sort(side.filed.begin(), side.filed.end(),
              [](const CEndSide::CFiled& a, const CEndSide::CFiled& b) { return a.nStation < b.nStation; });
    for (const CEndSide::CFiled& filed : side.filed) {
        ForStationAndWalks(m_geography, filed.nStation, [&](int to, int) { side.meeting.Add(to); });
    }
    side.innerRoutes = RoutesServing(m_index, side.meeting);
}

// The end halves of two legs, by the route of their first leg: its legs
// into each station where it meets a last leg are swept once, then the
// halves are filed by the route of the last leg.
void CWalkingMeet::FileTwoLegHalves(CEndSide& side, CBestAtStation& best) {
    const std::vector<CFoundPlan>& lastLegs = side.lastLegs;
    StepsBefore(side, m_steps);
    CLegsOfRoute legsInto(m_index.GetStopCount());
    const auto sameLastRoute = [&](const CStep& a, const CStep& b) {
        return lastLegs[At(a.nLeg)].routes[0] == lastLegs[At(b.nLeg)].routes[0];
    };
    ForEachRun(m_steps.data(), m_steps.data() + m_steps.size(), CStep::SameRoute, [&](CStep* routeFirst, CStep* routeLast) {
        const int route = routeFirst->nRoute;
        ForEachRun(routeFirst, routeLast, CStep::SameStation, [&](const CStep* at, const CStep*) {
            legsInto.Add(at->nStation, [&](std::vector<CLegsOfRoute::CLeg>& legs) {
                m_paths.ForEachInto(route, at->nStation, [&](int from, const CLegPath& path) {
                    if (path.bPassesEnds || from == m_nStart || from == m_nEnd || !side.startReach.Has(from)) return;
                    legs.push_back({from, path});
                });
            });
        });
        // The last legs are sorted by route, so their indexes group the steps by it.
        std::sort(routeFirst, routeLast, [](const CStep& a, const CStep& b) { return a.nLeg < b.nLeg; });
        ForEachRun(routeFirst, routeLast, sameLastRoute, [&](const CStep* first, const CStep* last) {
            for (const CStep* step = first; step != last; ++step) {
                const CFoundPlan& lastLeg = lastLegs[At(step->nLeg)];
                for (const CLegsOfRoute::CLeg* leg = legsInto.Begin(step->nStation); leg != legsInto.End(step->nStation);
                     ++leg) {
                    if (leg->nStation == lastLeg.stations[0] || leg->nStation == lastLeg.stations[1]) continue;
                    best.Offer(leg->nStation,
                               TwoLegs(OneLeg(route, leg->nStation, step->nStation, leg->path, 0), lastLeg, step->nMetres));
                }
            }
            if (FileGroup(best, {route, lastLegs[At(first->nLeg)].routes[0]}, side)) {
                const std::size_t kept = side.groupSteps.size();
                side.groupSteps.insert(side.groupSteps.end(), first, last);
                std::sort(side.groupSteps.begin() + static_cast<std::ptrdiff_t>(kept), side.groupSteps.end(),
                          CStep::BeforeInRoute);
                side.stepsOfGroup.push_back({kept, side.groupSteps.size()});
            }
        });
        legsInto.Clear();
    });
}

// The steps from a route onto the last legs, at their boarding station or a
// walk from it, sorted by route and station.
void CWalkingMeet::StepsBefore(const CEndSide& side, std::vector<CStep>& steps) {
    steps.clear();
    for (const CFoundPlan& leg : side.lastLegs) {
        const int index = static_cast<int>(&leg - side.lastLegs.data());
        ForStationAndWalks(m_geography, leg.stations[0], [&](int to, int metres) {
            if (to == m_nStart || to == m_nEnd || to == leg.stations[1]) return;
            for (const CRouteIndex::CServing* s = m_index.ServingBegin(to); s != m_index.ServingEnd(to); ++s) {
                if (s->nRoute != leg.routes[0] && side.boardingRoutes[At(s->nRoute)]) {
                    steps.push_back({s->nRoute, to, index, metres});
                }
            }
        });
    }
    SortByRoute(steps);
}

// Calls f(half) for every end half of two legs whose first leg rides the
// steps' route into a step's station, starting where an end half may (at
// nOnlyFrom alone when it is not -1).
template <typename F>
void CWalkingMeet::ForEachHalfInto(const CEndSide& side, const CStep* first, const CStep* last, int nOnlyFrom, F&& f) {
    ForEachRun(first, last, [](const CStep& a, const CStep& b) { return a.nStation == b.nStation; },
               [&](const CStep* stationFirst, const CStep* stationLast) {
                   const int route = stationFirst->nRoute, to = stationFirst->nStation;
                   m_paths.ForEachInto(route, to, [&](int from, const CLegPath& path) {
                       if (path.bPassesEnds || from == m_nStart || from == m_nEnd || !side.startReach.Has(from)) return;
                       if (nOnlyFrom >= 0 && from != nOnlyFrom) return;
                       const CFoundPlan leg = OneLeg(route, from, to, path, 0);
                       for (const CStep* step = stationFirst; step != stationLast; ++step) {
                           const CFoundPlan& lastLeg = side.lastLegs[At(step->nLeg)];
                           if (from == lastLeg.stations[0] || from == lastLeg.stations[1]) continue;
                           f(TwoLegs(leg, lastLeg, step->nMetres));
                       }
                   });
               });
}

bool CWalkingMeet::FileGroup(CBestAtStation& best, const std::array<int, 2>& routes, CEndSide& side) {
    const int group = static_cast<int>(side.groups.size());
    bool any = false;
    best.Drain([&](int station, const CFoundPlan& half, bool alone) {
        side.filed.push_back({station, group, side.halves.size(), alone});
        side.halves.push_back(half);
        any = true;
    });
    if (any) side.groups.push_back(routes);
    return any;
}

// Every end half of a group at a station, sorted by the order: found again
// from the group's steps.
const std::vector<CFoundPlan>& CWalkingMeet::WholeRun(CEndSide& side, int nGroup, int nStation) {
    const auto key = std::make_pair(nGroup, nStation);
    const auto found = side.wholeRuns.find(key);
    if (found != side.wholeRuns.end()) return found->second;
    std::vector<CFoundPlan> run;
    if (side.nLegs == 1) {
        const int route = side.groups[At(nGroup)][0];
        for (const CFoundPlan& leg : side.lastLegs) {
            if (leg.routes[0] == route && leg.stations[0] == nStation) run.push_back(leg);
        }
    } else {
        const std::pair<std::size_t, std::size_t>& steps = side.stepsOfGroup[At(nGroup)];
        ForEachHalfInto(side, side.groupSteps.data() + steps.first, side.groupSteps.data() + steps.second, nStation,
                        [&](const CFoundPlan& half) { run.push_back(half); });
    }
    std::sort(run.begin(), run.end(), [&](const CFoundPlan& a, const CFoundPlan& b) { return m_keys.Compare(a, b) < 0; });
    return side.wholeRuns.emplace(key, std::move(run)).first->second;
}

// The boardings of a first leg, at the start or a walk from it, by route.
std::vector<CWalkingMeet::CBoarding> CWalkingMeet::FirstBoardings() const {
    std::vector<CBoarding> boardings;
    ForStationAndWalks(m_geography, m_nStart, [&](int at, int metres) {
        if (at == m_nEnd) return;
        for (const CRouteIndex::CServing* s = m_index.ServingBegin(at); s != m_index.ServingEnd(at); ++s) {
            boardings.push_back({s->nRoute, at, metres});
        }
    });
    std::sort(boardings.begin(), boardings.end(), [](const CBoarding& a, const CBoarding& b) {
        return a.nRoute != b.nRoute ? a.nRoute < b.nRoute : a.nStation < b.nStation;
    });
    return boardings;
}

// The first legs on one route from the boardings [first, last), ending
// where keep allows.
template <typename Keep>
void CWalkingMeet::FirstLegs(const CBoarding* first, const CBoarding* last, Keep&& keep, std::vector<CFoundPlan>& legs) {
    legs.clear();
    for (const CBoarding* boarding = first; boarding != last; ++boarding) {
        m_paths.ForEach(boarding->nRoute, boarding->nStation, [&](int to, const CLegPath& path) {
            if (path.bPassesEnds || to == m_nStart || !keep(to)) return;
            CFoundPlan leg = OneLeg(boarding->nRoute, boarding->nStation, to, path, boarding->nMetres);
            legs.push_back(leg);
        });
    }
}

// One leg from the start, or a walk from it, to the end, or a walk to it:
// each route's best.
void CWalkingMeet::FindDirect() {
    const std::vector<CBoarding> boardings = FirstBoardings();
    std::vector<CFoundPlan> legs;
    ForEachRun(boardings.data(), boardings.data() + boardings.size(),
               [](const CBoarding& a, const CBoarding& b) { return a.nRoute == b.nRoute; },
               [&](const CBoarding* first, const CBoarding* last) {
                   if (Stopped()) return;
                   FirstLegs(first, last, [&](int to) { return to == m_nEnd || WalkTo(to, m_nEnd) >= 0; }, legs);
                   const CFoundPlan* best = nullptr;
                   CFoundPlan walked;
                   for (CFoundPlan& leg : legs) {
                       const int to = leg.stations[1];
                       if (to != m_nEnd) {
                           const int metres = WalkTo(to, m_nEnd);
                           leg.nWalk += metres;
                           leg.nSeconds += CPlanGeography::WalkSeconds(metres);
                       }
                       if (best == nullptr || m_keys.Compare(leg, *best) < 0) {
                           walked = leg;
                           best = &walked;
                       }
                   }
                   if (best != nullptr) Offer(-1, *best);
               });
}

// The metres of a walk from one station to another, or -1 when there is
// none within the limit.
int CWalkingMeet::WalkTo(int nFrom, int nTo) const {
    for (const CNearbyStation* walk = m_geography.WalksBegin(nFrom); walk != m_geography.WalksEnd(nFrom); ++walk) {
        if (static_cast<int>(walk->station) == nTo) return static_cast<int>(walk->metres);
    }
    return -1;
}

void CWalkingMeet::JoinStartHalves(int nStartLegs, CEndSide& side) {
    const std::vector<CBoarding> boardings = FirstBoardings();
    const auto sameRoute = [](const CBoarding& a, const CBoarding& b) { return a.nRoute == b.nRoute; };
    std::vector<CFoundPlan> legs, halves;
    if (nStartLegs == 1) {
        ForEachRun(boardings.data(), boardings.data() + boardings.size(), sameRoute,
                   [&](const CBoarding* first, const CBoarding* last) {
                       if (Stopped()) return;
                       FirstLegs(first, last, [&](int to) { return to != m_nEnd && side.meeting.Has(to); }, halves);
                       JoinGroup(halves, side);
                   });
        return;
    }
    // Every first leg, by route as the boardings are; then the halves of two
    // legs by the route of their second leg, swept once from each station,
    // and grouped by the route of the first.
    ForEachRun(boardings.data(), boardings.data() + boardings.size(), sameRoute,
               [&](const CBoarding* first, const CBoarding* last) {
                   FirstLegs(first, last, [&](int to) { return to != m_nEnd; }, halves);
                   legs.insert(legs.end(), halves.begin(), halves.end());
               });
    StepsAfter(side, legs, m_steps);
    CLegsOfRoute legsFrom(m_index.GetStopCount());
    const auto sameFirstRoute = [&](const CStep& a, const CStep& b) {
        return legs[At(a.nLeg)].routes[0] == legs[At(b.nLeg)].routes[0];
    };
    ForEachRun(m_steps.data(), m_steps.data() + m_steps.size(), CStep::SameRoute, [&](CStep* routeFirst, CStep* routeLast) {
        if (Stopped()) return;
        const int route = routeFirst->nRoute;
        ForEachRun(routeFirst, routeLast, CStep::SameStation, [&](const CStep* at, const CStep*) {
            legsFrom.Add(at->nStation, [&](std::vector<CLegsOfRoute::CLeg>& found) {
                m_paths.ForEach(route, at->nStation, [&](int to, const CLegPath& path) {
                    if (path.bPassesEnds || to == m_nStart || to == m_nEnd || !side.meeting.Has(to)) return;
                    found.push_back({to, path});
                });
            });
        });
        std::sort(routeFirst, routeLast, [](const CStep& a, const CStep& b) { return a.nLeg < b.nLeg; });
        ForEachRun(routeFirst, routeLast, sameFirstRoute, [&](const CStep* first, const CStep* last) {
            if (Stopped()) return;
            halves.clear();
            for (const CStep* step = first; step != last; ++step) {
                const CFoundPlan& firstLeg = legs[At(step->nLeg)];
                for (const CLegsOfRoute::CLeg* leg = legsFrom.Begin(step->nStation); leg != legsFrom.End(step->nStation);
                     ++leg) {
                    if (leg->nStation == firstLeg.stations[0] || leg->nStation == firstLeg.stations[1]) continue;
                    halves.push_back(
                        TwoLegs(firstLeg, OneLeg(route, step->nStation, leg->nStation, leg->path, 0), step->nMetres));
                }
            }
            JoinGroup(halves, side);
        });
        legsFrom.Clear();
    });
}

// The steps from the first legs onto a route toward the meeting, at their
// last station or a walk from it, sorted by route and station.
void CWalkingMeet::StepsAfter(const CEndSide& side, const std::vector<CFoundPlan>& legs,
                              std::vector<CStep>& steps) {
    steps.clear();
    for (const CFoundPlan& leg : legs) {
        const int index = static_cast<int>(&leg - legs.data());
        ForStationAndWalks(m_geography, leg.stations[1], [&](int to, int metres) {
            if (to == m_nStart || to == m_nEnd || to == leg.stations[0]) return;
            for (const CRouteIndex::CServing* s = m_index.ServingBegin(to); s != m_index.ServingEnd(to); ++s) {
                if (s->nRoute != leg.routes[0] && side.innerRoutes[At(s->nRoute)]) {
                    steps.push_back({s->nRoute, to, index, metres});
                }
            }
        });
    }
    SortByRoute(steps);
}

// Joins the halves from the start of one sequence of routes, kept where
// they may meet, to every end half at their last station or a walk away.
// When the best half from the start there fits the best end half of a
// group, that is the best plan of the two; otherwise every half on both
// sides is tried, sorted.
void CWalkingMeet::JoinGroup(std::vector<CFoundPlan>& halves, CEndSide& side) {
    if (halves.empty()) return;
    const int startLegs = halves.front().nLegs;
    const int meetingAt = 2 * startLegs - 1;
    const std::array<int, kMostLegs> startRoutes = halves.front().routes;
    const auto rides = [&](int route) {
        return std::find(startRoutes.begin(), startRoutes.begin() + startLegs, route) != startRoutes.begin() + startLegs;
    };
    for (const CFoundPlan& half : halves) m_startBest->Offer(half.stations[At(meetingAt)], half);
    CFoundPlan whole;
    m_startBest->Drain([&](int at, const CFoundPlan& startBest, bool startAlone) {
        bool sorted = false;
        ForStationAndWalks(m_geography, at, [&](int to, int metres) {
            if (to == m_nStart || to == m_nEnd || Stopped()) return;
            const auto range = std::equal_range(
                side.filed.begin(), side.filed.end(), CEndSide::CFiled{to, 0, 0, false},
                [](const CEndSide::CFiled& a, const CEndSide::CFiled& b) { return a.nStation < b.nStation; });
            for (auto filed = range.first; filed != range.second && !Stopped(); ++filed) {
                const std::array<int, 2>& routes = side.groups[At(filed->nGroup)];
                if (rides(routes[0]) || rides(routes[1])) continue;
                const CFoundPlan& endBest = side.halves[filed->nHalf];
                const bool change = to == at;
                // No plan joined here comes before the two best halves joined.
                const CFoundPlan* groupBest = GroupBest(filed->nGroup);
                if (groupBest != nullptr && !JoinedComesBefore(m_keys, startBest, endBest, metres, *groupBest)) continue;
                if (Fit(startBest, endBest, change)) {
                    Offer(filed->nGroup, Joined(startBest, endBest, metres));
                    continue;
                }
                if (!startAlone && !sorted) {
                    SortedRun(halves, meetingAt, at, m_startRun);
                    sorted = true;
                }
                const CFoundPlan* startFirst = startAlone ? &startBest : m_startRun.data();
                const CFoundPlan* startLast = startAlone ? &startBest + 1 : m_startRun.data() + m_startRun.size();
                const CFoundPlan* endFirst = &endBest;
                const CFoundPlan* endLast = &endBest + 1;
                if (!filed->bAlone) {
                    const std::vector<CFoundPlan>& run = WholeRun(side, filed->nGroup, to);
                    endFirst = run.data();
                    endLast = run.data() + run.size();
                }
                if (BestJoined(m_keys, startFirst, startLast, endFirst, endLast, change, metres, groupBest, whole)) {
                    Offer(filed->nGroup, whole);
                }
            }
        });
    });
    KeepBest();
}

// The halves of [halves] whose station nMeetingAt is nStation, sorted by
// the order.
void CWalkingMeet::SortedRun(const std::vector<CFoundPlan>& halves, int nMeetingAt, int nStation,
                             std::vector<CFoundPlan>& run) const {
    run.clear();
    for (const CFoundPlan& half : halves) {
        if (half.stations[At(nMeetingAt)] == nStation) run.push_back(half);
    }
    std::sort(run.begin(), run.end(), [&](const CFoundPlan& a, const CFoundPlan& b) { return m_keys.Compare(a, b) < 0; });
}

// The best plan so far of the sequence of the start half at hand and the
// group, or null.
const CFoundPlan* CWalkingMeet::GroupBest(int nGroup) const {
    const CFoundPlan& kept = m_bestByGroup[At(nGroup)];
    return kept.nLegs != 0 ? &kept : nullptr;
}

// Without a band the first plan is enough; with one, a group keeps its
// best plan until the start half's sequence is done.
void CWalkingMeet::Offer(int nGroup, const CFoundPlan& plan) {
    m_bFound = true;
    if (m_pBand == nullptr) return;
    if (nGroup < 0) {
        m_pBand->Offer(plan);
        return;
    }
    CFoundPlan& kept = m_bestByGroup[At(nGroup)];
    if (kept.nLegs == 0) {
        m_groupsTaken.push_back(nGroup);
        kept = plan;
    } else if (m_keys.Compare(plan, kept) < 0) {
        kept = plan;
    }
}

void CWalkingMeet::KeepBest() {
    for (int group : m_groupsTaken) {
        if (m_pBand != nullptr) m_pBand->Offer(m_bestByGroup[At(group)]);
        m_bestByGroup[At(group)].nLegs = 0;
    }
    m_groupsTaken.clear();
}

}  // namespace ranked_plans
