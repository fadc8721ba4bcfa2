// The end side of a level: every leg into the end or a walk from it, and for
// two legs the legs before them, each route's swept once into a station; the
// best half of each sequence at each station filed by that station, and all
// of them found again for a clash.
#include <algorithm>

#include "search/plans/walking_meet_parts.h"

namespace ranked_plans {

using meet::ForEachRun;
using meet::ForStationAndWalks;
using meet::OneLeg;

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
    meet::AddWalks(m_geography, reach);
    for (int leg = 0; leg < nStartLegs; ++leg) {
        CStationSet next(stops);
        AddReachByOneLeg(m_index, m_shapes, reach, true, next);
        meet::AddWalks(m_geography, next);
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
    ForEachStepGroup(lastLegs, true, side.startReach, [&](int route, const auto& legsInto, const CStep* first,
                                                          const CStep* last) {
        for (const CStep* step = first; step != last; ++step) {
            const CFoundPlan& lastLeg = lastLegs[At(step->nLeg)];
            for (auto leg = legsInto.Begin(step->nStation); leg != legsInto.End(step->nStation); ++leg) {
                if (leg->nStation == lastLeg.stations[0] || leg->nStation == lastLeg.stations[1]) continue;
                best.Offer(leg->nStation,
                           Joined(OneLeg(route, leg->nStation, step->nStation, leg->path, 0), lastLeg, step->nMetres));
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
                           f(Joined(leg, lastLeg, step->nMetres));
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

}  // namespace ranked_plans
