// The halves to the end are filed only at stations the start may reach with
// the legs of its half (taken loosely, walks included), and a half from the
// start is kept only at a station where a filed half starts or a walk from
// one: between stations far apart that leaves a narrow band in the middle.
// Every half holds different stations, neither end among its inner ones,
// and no leg passes the start or the end; joining checks the rest.
#include "search/plans/walking_meet.h"

#include <algorithm>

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
void ForEachRun(const T* first, const T* last, Same&& same, F&& f) {
    while (first != last) {
        const T* end = first + 1;
        while (end != last && same(*first, *end)) ++end;
        f(first, end);
        first = end;
    }
}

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

// A group holds the end halves of one sequence of routes; a filed run,
// those of a group starting at one station, sorted by the order.
struct CWalkingMeet::CEndSide {
    struct CFiled {
        int nStation;
        int nGroup;
        std::size_t nFirst;
        std::size_t nLast;
    };

    explicit CEndSide(int nStops) : meeting(nStops) {}

    std::vector<CFoundPlan> halves;
    std::vector<CFiled> filed;   // by station
    std::vector<std::array<int, 2>> groups;   // the routes, -1 after one leg
    CStationSet meeting;   // where a half from the start may end
    std::vector<char> innerRoutes;   // the routes serving those stations
};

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
};

struct CWalkingMeet::CBoarding {
    int nRoute;
    int nStation;
    int nMetres;
};

CWalkingMeet::CWalkingMeet(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography,
                           const CPlanKeys& keys, CLegPaths& paths, int nStart, int nEnd)
    : m_index(index), m_shapes(shapes), m_geography(geography), m_keys(keys), m_paths(paths), m_nStart(nStart),
      m_nEnd(nEnd) {}

CWalkingMeet::~CWalkingMeet() = default;

bool CWalkingMeet::Find(int nLegs, CPlanBand* pBand) {
    m_pBand = pBand;
    m_bFound = false;
    if (nLegs == 1) {
        FindDirect();
    } else {
        const CEndSide& side = EndSide(nLegs);
        if (m_bestByGroup.size() < side.groups.size()) m_bestByGroup.resize(side.groups.size());
        JoinStartHalves(nLegs - nLegs / 2, side);
    }
    m_pBand = nullptr;
    return m_bFound;
}

const CWalkingMeet::CEndSide& CWalkingMeet::EndSide(int nLegs) {
    std::unique_ptr<CEndSide>& side = m_endSides[At(nLegs)];
    if (!side) {
        side = std::make_unique<CEndSide>(m_index.GetStopCount());
        FileEndHalves(MeetingFromStart(nLegs - nLegs / 2), nLegs / 2, *side);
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

void CWalkingMeet::FileEndHalves(const CStationSet& meeting, int nEndLegs, CEndSide& side) {
    const std::vector<CFoundPlan> lastLegs = LastLegs();
    const auto sameRoute = [](const CFoundPlan& a, const CFoundPlan& b) { return a.routes[0] == b.routes[0]; };
    std::vector<CFoundPlan> halves;
    if (nEndLegs == 1) {
        ForEachRun(lastLegs.data(), lastLegs.data() + lastLegs.size(), sameRoute,
                   [&](const CFoundPlan* first, const CFoundPlan* last) {
                       halves.clear();
                       for (const CFoundPlan* leg = first; leg != last; ++leg) {
                           if (meeting.Has(leg->stations[0])) halves.push_back(*leg);
                       }
                       FileGroup(halves, {first->routes[0], -1}, side);
                   });
    } else {
        const std::vector<char> boardingRoutes = RoutesServing(m_index, meeting);
        std::vector<CStep> steps;
        ForEachRun(lastLegs.data(), lastLegs.data() + lastLegs.size(), sameRoute,
                   [&](const CFoundPlan* first, const CFoundPlan* last) {
                       const int lastRoute = first->routes[0];
                       steps.clear();
                       for (const CFoundPlan* leg = first; leg != last; ++leg) {
                           const int index = static_cast<int>(leg - lastLegs.data());
                           ForStationAndWalks(m_geography, leg->stations[0], [&](int to, int metres) {
                               if (to == m_nStart || to == m_nEnd || to == leg->stations[1]) return;
                               for (const CRouteIndex::CServing* s = m_index.ServingBegin(to);
                                    s != m_index.ServingEnd(to); ++s) {
                                   if (s->nRoute != lastRoute && boardingRoutes[At(s->nRoute)]) {
                                       steps.push_back({s->nRoute, to, index, metres});
                                   }
                               }
                           });
                       }
                       std::sort(steps.begin(), steps.end(), CStep::BeforeInRoute);
                       ForEachRun(steps.data(), steps.data() + steps.size(),
                                  [](const CStep& a, const CStep& b) { return a.nRoute == b.nRoute; },
                                  [&](const CStep* routeFirst, const CStep* routeLast) {
                                      halves.clear();
                                      AddLegsInto(routeFirst, routeLast, lastLegs, meeting, halves);
                                      FileGroup(halves, {routeFirst->nRoute, lastRoute}, side);
                                  });
                   });
    }
    std::sort(side.filed.begin(), side.filed.end(),
              [](const CEndSide::CFiled& a, const CEndSide::CFiled& b) { return a.nStation < b.nStation; });
    for (const CEndSide::CFiled& filed : side.filed) {
        ForStationAndWalks(m_geography, filed.nStation, [&](int to, int) { side.meeting.Add(to); });
    }
    side.innerRoutes = RoutesServing(m_index, side.meeting);
}

// The halves of two legs whose first leg rides the steps' route into a
// step's station, starting where the meeting allows.
void CWalkingMeet::AddLegsInto(const CStep* first, const CStep* last, const std::vector<CFoundPlan>& lastLegs,
                               const CStationSet& meeting, std::vector<CFoundPlan>& halves) {
    ForEachRun(first, last, [](const CStep& a, const CStep& b) { return a.nStation == b.nStation; },
               [&](const CStep* stationFirst, const CStep* stationLast) {
                   const int route = stationFirst->nRoute, to = stationFirst->nStation;
                   m_paths.ForEachInto(route, to, [&](int from, const CLegPath& path) {
                       if (path.bPassesEnds || from == m_nStart || from == m_nEnd || !meeting.Has(from)) return;
                       const CFoundPlan leg = OneLeg(route, from, to, path, 0);
                       for (const CStep* step = stationFirst; step != stationLast; ++step) {
                           const CFoundPlan& lastLeg = lastLegs[At(step->nLeg)];
                           if (from == lastLeg.stations[0] || from == lastLeg.stations[1]) continue;
                           halves.push_back(TwoLegs(leg, lastLeg, step->nMetres));
                       }
                   });
               });
}

void CWalkingMeet::FileGroup(std::vector<CFoundPlan>& halves, const std::array<int, 2>& routes, CEndSide& side) const {
    if (halves.empty()) return;
    const int group = static_cast<int>(side.groups.size());
    side.groups.push_back(routes);
    std::sort(halves.begin(), halves.end(), [&](const CFoundPlan& a, const CFoundPlan& b) {
        if (a.stations[0] != b.stations[0]) return a.stations[0] < b.stations[0];
        return m_keys.Compare(a, b) < 0;
    });
    ForEachRun(halves.data(), halves.data() + halves.size(),
               [](const CFoundPlan& a, const CFoundPlan& b) { return a.stations[0] == b.stations[0]; },
               [&](const CFoundPlan* first, const CFoundPlan* last) {
                   const std::size_t kept = side.halves.size();
                   AppendNeeded(first, last, 0, m_nEnd, side.halves);
                   side.filed.push_back({first->stations[0], group, kept, side.halves.size()});
               });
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

void CWalkingMeet::JoinStartHalves(int nStartLegs, const CEndSide& side) {
    const std::vector<CBoarding> boardings = FirstBoardings();
    std::vector<CFoundPlan> legs, halves;
    std::vector<CStep> steps;
    ForEachRun(boardings.data(), boardings.data() + boardings.size(),
               [](const CBoarding& a, const CBoarding& b) { return a.nRoute == b.nRoute; },
               [&](const CBoarding* first, const CBoarding* last) {
                   if (Stopped()) return;
                   if (nStartLegs == 1) {
                       FirstLegs(first, last, [&](int to) { return to != m_nEnd && side.meeting.Has(to); }, legs);
                       JoinGroup(legs, side);
                       return;
                   }
                   FirstLegs(first, last, [&](int to) { return to != m_nEnd; }, legs);
                   steps.clear();
                   for (const CFoundPlan& leg : legs) {
                       const int index = static_cast<int>(&leg - legs.data());
                       ForStationAndWalks(m_geography, leg.stations[1], [&](int to, int metres) {
                           if (to == m_nStart || to == m_nEnd || to == leg.stations[0]) return;
                           for (const CRouteIndex::CServing* s = m_index.ServingBegin(to); s != m_index.ServingEnd(to);
                                ++s) {
                               if (s->nRoute != leg.routes[0] && side.innerRoutes[At(s->nRoute)]) {
                                   steps.push_back({s->nRoute, to, index, metres});
                               }
                           }
                       });
                   }
                   std::sort(steps.begin(), steps.end(), CStep::BeforeInRoute);
                   ForEachRun(steps.data(), steps.data() + steps.size(),
                              [](const CStep& a, const CStep& b) { return a.nRoute == b.nRoute; },
                              [&](const CStep* routeFirst, const CStep* routeLast) {
                                  if (Stopped()) return;
                                  halves.clear();
                                  AddLegsFrom(routeFirst, routeLast, legs, side.meeting, halves);
                                  JoinGroup(halves, side);
                              });
               });
}

// The halves of two legs whose second leg rides the steps' route from a
// step's station to where the meeting allows.
void CWalkingMeet::AddLegsFrom(const CStep* first, const CStep* last, const std::vector<CFoundPlan>& firstLegs,
                               const CStationSet& meeting, std::vector<CFoundPlan>& halves) {
    ForEachRun(first, last, [](const CStep& a, const CStep& b) { return a.nStation == b.nStation; },
               [&](const CStep* stationFirst, const CStep* stationLast) {
                   const int route = stationFirst->nRoute, from = stationFirst->nStation;
                   m_paths.ForEach(route, from, [&](int to, const CLegPath& path) {
                       if (path.bPassesEnds || to == m_nStart || to == m_nEnd || !meeting.Has(to)) return;
                       const CFoundPlan leg = OneLeg(route, from, to, path, 0);
                       for (const CStep* step = stationFirst; step != stationLast; ++step) {
                           const CFoundPlan& firstLeg = firstLegs[At(step->nLeg)];
                           if (to == firstLeg.stations[0] || to == firstLeg.stations[1]) continue;
                           halves.push_back(TwoLegs(firstLeg, leg, step->nMetres));
                       }
                   });
               });
}

// Joins the halves from the start of one sequence of routes, kept where
// they may meet, to every end half at their last station or a walk away.
void CWalkingMeet::JoinGroup(std::vector<CFoundPlan>& halves, const CEndSide& side) {
    if (halves.empty()) return;
    const int startLegs = halves.front().nLegs;
    const int meetingAt = 2 * startLegs - 1;
    std::sort(halves.begin(), halves.end(), [&](const CFoundPlan& a, const CFoundPlan& b) {
        if (a.stations[At(meetingAt)] != b.stations[At(meetingAt)]) {
            return a.stations[At(meetingAt)] < b.stations[At(meetingAt)];
        }
        return m_keys.Compare(a, b) < 0;
    });
    const auto rides = [&](int route) {
        return std::find(halves.front().routes.begin(), halves.front().routes.begin() + startLegs, route) !=
               halves.front().routes.begin() + startLegs;
    };
    CFoundPlan whole;
    ForEachRun(halves.data(), halves.data() + halves.size(),
               [&](const CFoundPlan& a, const CFoundPlan& b) { return a.stations[At(meetingAt)] == b.stations[At(meetingAt)]; },
               [&](const CFoundPlan* first, const CFoundPlan* last) {
                   if (Stopped()) return;
                   m_kept.clear();
                   AppendNeeded(first, last, meetingAt, m_nStart, m_kept);
                   const int at = first->stations[At(meetingAt)];
                   ForStationAndWalks(m_geography, at, [&](int to, int metres) {
                       if (to == m_nStart || to == m_nEnd || Stopped()) return;
                       const auto range = std::equal_range(
                           side.filed.begin(), side.filed.end(), CEndSide::CFiled{to, 0, 0, 0},
                           [](const CEndSide::CFiled& a, const CEndSide::CFiled& b) { return a.nStation < b.nStation; });
                       for (auto filed = range.first; filed != range.second; ++filed) {
                           const std::array<int, 2>& routes = side.groups[At(filed->nGroup)];
                           if (rides(routes[0]) || rides(routes[1])) continue;
                           if (BestJoined(m_keys, m_kept.data(), m_kept.data() + m_kept.size(),
                                          side.halves.data() + filed->nFirst, side.halves.data() + filed->nLast,
                                          to == at, metres, whole)) {
                               Offer(filed->nGroup, whole);
                           }
                       }
                   });
               });
    KeepBest();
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
