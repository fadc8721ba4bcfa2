// A depth-first search over the legs of a level. The partial plans that
// share their routes so far are held together, and extended route by route
// (the next route's boardings sorted by route), so that all plans of one
// sequence of routes are in hand at once and its best is known when they
// are. A partial plan is kept only when its last station can still reach
// the end with the legs left (a loose reach: legs by whole routes, and
// walks), which between stations far apart leaves little; a boarding is
// made only at a station and on a route from which a leg may land there.
//
// Every station of a plan is different (a change counts once): each
// partial plan is checked against its own stations, since a walk or the
// time order's extra change makes plans that pass a station twice count.
#include "search/plans/walking_plans.h"

#include <algorithm>
#include <array>

#include "search/plans/leg_paths.h"
#include "search/plans/station_sets.h"

namespace ranked_plans {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

// A partial plan's next boarding: from partial nPartial, walking nMetres
// (0 and the same station for a change) to nStation, on route nRoute.
struct CBoarding {
    int nRoute;
    int nStation;
    int nPartial;
    int nMetres;
};

// A leg found on the route at hand from one boarding station.
struct CAlighting {
    int nStation;
    CLegPath path;
};

bool BeforeInRoute(const CBoarding& a, const CBoarding& b) {
    if (a.nRoute != b.nRoute) return a.nRoute < b.nRoute;
    return a.nStation < b.nStation;
}

// Sorts the boardings by route, then station. Many boardings (a level's
// first legs) are counted into their routes first, which sorting whole
// took most of a query's time; few are sorted at once, not to pay for
// every route each time. The order of equal boardings does not matter:
// their plans differ in nothing the order of plans sees.
void SortByRoute(std::vector<CBoarding>& boardings, int nRoutes, std::vector<CBoarding>& scratch) {
    if (boardings.size() <= At(nRoutes)) {
        std::sort(boardings.begin(), boardings.end(), BeforeInRoute);
        return;
    }
    std::vector<std::size_t> starts(At(nRoutes) + 1, 0);
    for (const CBoarding& boarding : boardings) ++starts[At(boarding.nRoute) + 1];
    for (std::size_t route = 1; route < starts.size(); ++route) starts[route] += starts[route - 1];
    scratch.resize(boardings.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const CBoarding& boarding : boardings) scratch[next[At(boarding.nRoute)]++] = boarding;
    for (std::size_t route = 0; route + 1 < starts.size(); ++route) {
        std::sort(scratch.begin() + static_cast<std::ptrdiff_t>(starts[route]),
                  scratch.begin() + static_cast<std::ptrdiff_t>(starts[route + 1]), BeforeInRoute);
    }
    boardings.swap(scratch);
}

}  // namespace

class CWalkingPlanFinder::CImpl {
public:
    CImpl(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography, int nStart, int nEnd)
        : m_index(index), m_shapes(shapes), m_geography(geography), m_paths(index, shapes, geography, nStart, nEnd),
          m_nStart(nStart), m_nEnd(nEnd) {}

    bool HasLevel(int nChanges) {
        m_pBand = nullptr;
        m_bFound = false;
        Run(nChanges);
        return m_bFound;
    }

    void FindLevel(int nChanges, CPlanBand& band) {
        m_pBand = &band;
        Run(nChanges);
        m_pBand = nullptr;
    }

private:
    void Run(int nChanges);
    void PrepareReach(int nLegs);
    void Extend(int nDone, const std::vector<CFoundPlan>& partials);
    void ExtendOnRoute(int nDone, const std::vector<CFoundPlan>& partials, const CBoarding* first,
                       const CBoarding* last);
    void FinishSequence(const std::vector<CFoundPlan>& partials);
    bool Uses(const CFoundPlan& partial, int nDone, int nStation) const;
    bool Stopped() const { return m_pBand == nullptr && m_bFound; }
    int WalkTo(int nFrom, int nTo) const;

    const CRouteIndex& m_index;
    const CRouteShapes& m_shapes;
    const CPlanGeography& m_geography;
    CLegPaths m_paths;
    const int m_nStart;
    const int m_nEnd;
    CPlanBand* m_pBand = nullptr;
    bool m_bFound = false;
    int m_nLegs = 0;
    // m_reach[k]: the stations from which k more legs (and walks) may reach
    // the end, taken loosely; built for the level at hand.
    std::vector<CStationSet> m_reach;
    // m_boardable[k] (k >= 1): the stations where a leg into m_reach[k - 1]
    // may begin, before walks; m_routesInto[k]: by route, whether it serves
    // a station of m_reach[k]. A boarding outside them cannot lead to a
    // plan, and leaving it out early spares most of a level's work.
    std::vector<CStationSet> m_boardable;
    std::vector<std::vector<char>> m_routesInto;
    // Room by the legs done, kept from one sequence to the next: a depth's
    // vectors are in use by one call at a time, and growing them afresh for
    // every sequence cost more than the search itself.
    std::array<std::vector<CBoarding>, kMostLegs> m_boardings;
    std::vector<CBoarding> m_sorted;   // room for SortByRoute
    std::array<std::vector<CAlighting>, kMostLegs> m_alightings;
    std::array<std::vector<CFoundPlan>, kMostLegs + 1> m_longer;
    int m_nReachLegs = -1;
};

// The metres of a walk from one station to another, or -1 when there is
// none within the limit.
int CWalkingPlanFinder::CImpl::WalkTo(int nFrom, int nTo) const {
    for (const CNearbyStation* walk = m_geography.WalksBegin(nFrom); walk != m_geography.WalksEnd(nFrom); ++walk) {
        if (static_cast<int>(walk->station) == nTo) return static_cast<int>(walk->metres);
    }
    return -1;
}

void CWalkingPlanFinder::CImpl::PrepareReach(int nLegs) {
    if (m_nReachLegs >= nLegs) return;
    const int stops = m_index.GetStopCount();
    const auto addWalks = [&](CStationSet& set) {
        const std::vector<int> members = set.Members();
        for (int station : members) {
            for (const CNearbyStation* walk = m_geography.WalksBegin(station); walk != m_geography.WalksEnd(station);
                 ++walk) {
                set.Add(static_cast<int>(walk->station));
            }
        }
    };
    m_reach.clear();
    m_boardable.clear();
    m_routesInto.clear();
    m_reach.emplace_back(stops);
    m_reach[0].Add(m_nEnd);
    addWalks(m_reach[0]);
    m_boardable.emplace_back(stops);   // no leg left: nothing to board
    for (int legs = 1; legs <= nLegs; ++legs) {
        m_routesInto.push_back(RoutesServing(m_index, m_reach[At(legs - 1)]));
        CStationSet boarding(stops);
        AddReachByOneLeg(m_index, m_shapes, m_reach[At(legs - 1)], false, boarding);
        m_boardable.push_back(boarding);
        if (legs == nLegs) break;
        addWalks(boarding);
        m_reach.push_back(std::move(boarding));
    }
    m_nReachLegs = nLegs;
}

void CWalkingPlanFinder::CImpl::Run(int nChanges) {
    m_nLegs = nChanges + 1;
    if (nChanges == 0 && m_geography.Location(m_nStart) && m_geography.Location(m_nEnd)) {
        const int metres = WalkTo(m_nStart, m_nEnd);
        if (metres >= 0) {
            CFoundPlan onFoot;
            onFoot.nWalk = metres;
            onFoot.nSeconds = CPlanGeography::WalkSeconds(metres);
            m_bFound = true;
            if (m_pBand != nullptr) m_pBand->Offer(onFoot);
        }
    }
    if (Stopped()) return;
    PrepareReach(m_nLegs);
    Extend(0, std::vector<CFoundPlan>(1));
}

// Whether the station is already the start, the end or a station of the
// partial plan's legs so far.
bool CWalkingPlanFinder::CImpl::Uses(const CFoundPlan& partial, int nDone, int nStation) const {
    if (nStation == m_nStart || nStation == m_nEnd) return true;
    for (int at = 0; at < 2 * nDone; ++at) {
        if (partial.stations[At(at)] == nStation) return true;
    }
    return false;
}

void CWalkingPlanFinder::CImpl::Extend(int nDone, const std::vector<CFoundPlan>& partials) {
    if (nDone == m_nLegs) {
        FinishSequence(partials);
        return;
    }
    std::vector<CBoarding>& boardings = m_boardings[At(nDone)];
    boardings.clear();
    const int legsLeft = m_nLegs - nDone;
    const CStationSet& boardable = m_boardable[At(legsLeft)];
    const std::vector<char>& routesInto = m_routesInto[At(legsLeft - 1)];
    const auto board = [&](int partial, int station, int metres) {
        if (!boardable.Has(station)) return;
        for (const CRouteIndex::CServing* s = m_index.ServingBegin(station); s != m_index.ServingEnd(station); ++s) {
            if (!routesInto[At(s->nRoute)]) continue;
            const CFoundPlan& plan = partials[At(partial)];
            if (std::find(plan.routes.begin(), plan.routes.begin() + nDone, s->nRoute) != plan.routes.begin() + nDone) {
                continue;
            }
            if (boardings.empty() || boardings.back().nRoute != s->nRoute || boardings.back().nStation != station ||
                boardings.back().nPartial != partial) {
                boardings.push_back({s->nRoute, station, partial, metres});
            }
        }
    };
    for (int partial = 0; partial < static_cast<int>(partials.size()); ++partial) {
        const CFoundPlan& plan = partials[At(partial)];
        const int from = nDone == 0 ? m_nStart : plan.Alighting(nDone - 1);
        board(partial, from, 0);
        for (const CNearbyStation* walk = m_geography.WalksBegin(from); walk != m_geography.WalksEnd(from); ++walk) {
            const int to = static_cast<int>(walk->station);
            if (!Uses(plan, nDone, to)) board(partial, to, static_cast<int>(walk->metres));
        }
    }
    SortByRoute(boardings, m_index.GetRouteCount(), m_sorted);
    for (std::size_t first = 0; first < boardings.size() && !Stopped();) {
        std::size_t last = first;
        while (last < boardings.size() && boardings[last].nRoute == boardings[first].nRoute) ++last;
        ExtendOnRoute(nDone, partials, boardings.data() + first, boardings.data() + last);
        first = last;
    }
}

// The partial plans one leg longer on the route of [first, last), boarding
// at their stations; the legs from one station are found once.
void CWalkingPlanFinder::CImpl::ExtendOnRoute(int nDone, const std::vector<CFoundPlan>& partials,
                                               const CBoarding* first, const CBoarding* last) {
    const int route = first->nRoute;
    const bool lastLeg = nDone + 1 == m_nLegs;
    const CStationSet& reach = m_reach[At(m_nLegs - nDone - 1)];
    std::vector<CFoundPlan>& longer = m_longer[At(nDone + 1)];
    longer.clear();
    std::vector<CAlighting>& alightings = m_alightings[At(nDone)];
    for (const CBoarding* at = first; at != last;) {
        const int station = at->nStation;
        alightings.clear();
        m_paths.ForEach(route, station, [&](int to, const CLegPath& path) {
            if (path.bPassesEnds || to == m_nStart || !reach.Has(to) || (to == m_nEnd && !lastLeg)) return;
            alightings.push_back({to, path});
        });
        for (; at != last && at->nStation == station; ++at) {
            const CFoundPlan& plan = partials[At(at->nPartial)];
            for (const CAlighting& alighting : alightings) {
                if (alighting.nStation != m_nEnd && Uses(plan, nDone, alighting.nStation)) continue;
                if (alighting.nStation == station) continue;
                CFoundPlan next = plan;
                next.nLegs = nDone + 1;
                next.routes[At(nDone)] = route;
                next.stations[At(2 * nDone)] = station;
                next.stations[At(2 * nDone + 1)] = alighting.nStation;
                next.stops[At(nDone)] = alighting.path.nStops;
                next.seconds[At(nDone)] = alighting.path.nSeconds;
                next.nTotal += alighting.path.nStops;
                next.nWalk += at->nMetres;
                next.nSeconds += alighting.path.nSeconds + CPlanGeography::WalkSeconds(at->nMetres) +
                                 (nDone > 0 ? kChangeSeconds : 0);
                longer.push_back(next);
            }
        }
    }
    if (!longer.empty()) Extend(nDone + 1, longer);
}

// The plans of one sequence of routes, each ending at the end or a walk
// from it: the best of them is the sequence's plan.
void CWalkingPlanFinder::CImpl::FinishSequence(const std::vector<CFoundPlan>& partials) {
    const CFoundPlan* best = nullptr;
    CFoundPlan walked;
    const CPlanKeys* keys = m_pBand != nullptr ? &m_pBand->Keys() : nullptr;
    for (const CFoundPlan& plan : partials) {
        CFoundPlan whole = plan;
        const int last = plan.Alighting(m_nLegs - 1);
        if (last != m_nEnd) {
            const int metres = WalkTo(last, m_nEnd);
            if (metres < 0) continue;
            whole.nWalk += metres;
            whole.nSeconds += CPlanGeography::WalkSeconds(metres);
        }
        m_bFound = true;
        if (keys == nullptr) return;
        if (best == nullptr || keys->Compare(whole, *best) < 0) {
            walked = whole;
            best = &walked;
        }
    }
    if (best != nullptr) m_pBand->Offer(*best);
}

CWalkingPlanFinder::CWalkingPlanFinder(const CRouteIndex& index, const CRouteShapes& shapes,
                                       const CPlanGeography& geography, int nStart, int nEnd)
    : m_pImpl(std::make_unique<CImpl>(index, shapes, geography, nStart, nEnd)) {}

CWalkingPlanFinder::~CWalkingPlanFinder() = default;

bool CWalkingPlanFinder::HasLevel(int nChanges) { return m_pImpl->HasLevel(nChanges); }

void CWalkingPlanFinder::FindLevel(int nChanges, CPlanBand& band) { m_pImpl->FindLevel(nChanges, band); }

}  // namespace ranked_plans
