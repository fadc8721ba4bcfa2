// The start side of a level and the joins: the first legs from the start or
// a walk from it, each route swept once from the stations where the second
// legs board; the halves of one sequence of routes at a time joined to the
// end side's filed halves. A level of one leg needs no meeting.
#include "search/plans/walking_meet.h"

#include <algorithm>

#include "search/plans/walking_meet_parts.h"

namespace ranked_plans {

using meet::ForEachRun;
using meet::ForStationAndWalks;
using meet::OneLeg;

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
            legs.push_back(OneLeg(boarding->nRoute, boarding->nStation, to, path, boarding->nMetres));
        });
    }
}

// The plan on foot, when the end is a walk from the start; then one leg
// from the start, or a walk from it, to the end, or a walk to it: each
// route's best.
void CWalkingMeet::FindDirect() {
    const int onFoot = WalkTo(m_nStart, m_nEnd);
    if (onFoot >= 0) {
        CFoundPlan plan;
        plan.nWalk = onFoot;
        plan.nSeconds = CPlanGeography::WalkSeconds(onFoot);
        Offer(-1, plan);
        if (Stopped()) return;
    }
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
    ForEachStepGroup(legs, false, side.meeting, [&](int route, const auto& legsFrom, const CStep* first,
                                                    const CStep* last) {
        halves.clear();
        for (const CStep* step = first; step != last; ++step) {
            const CFoundPlan& firstLeg = legs[At(step->nLeg)];
            for (auto leg = legsFrom.Begin(step->nStation); leg != legsFrom.End(step->nStation); ++leg) {
                if (leg->nStation == firstLeg.stations[0] || leg->nStation == firstLeg.stations[1]) continue;
                halves.push_back(
                    Joined(firstLeg, OneLeg(route, step->nStation, leg->nStation, leg->path, 0), step->nMetres));
            }
        }
        JoinGroup(halves, side);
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
