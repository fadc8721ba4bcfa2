// The walks over the route index that the levels share. Each visits only
// routes that can still lead to an answer line, in the loop order of the
// level that uses it, so a level's cost follows the number of lines it writes
// rather than the square of the table's size.
#pragma once

#include <cstddef>
#include <vector>

#include "search/index/route_index.h"

namespace indexed_search {

using CTransfer = CRouteIndex::CTransfer;

// The station FindTransferStop(nFrom, nTo) names, or kNoStop when it answers
// the empty string (no shared station, or a shared station with no name).
inline int TransferStop(const CRouteIndex& index, int nFrom, int nTo) {
    const CTransfer* transfer = index.FindTransfer(nFrom, nTo);
    return transfer && transfer->nStopHere != CRouteIndex::kEmptyStop ? transfer->nStopHere : CRouteIndex::kNoStop;
}

// The same station found from the other route's transfers: the entry for
// nFrom among nTo's, whose reverse station FindTransferStop(nFrom, nTo) is.
// For many routes nFrom towards one route nTo, only nTo's transfers are
// worked out.
inline int TransferStopSeenFrom(const CRouteIndex& index, int nFrom, int nTo) {
    const CTransfer* transfer = index.FindTransfer(nTo, nFrom);
    return transfer && transfer->nStopThere != CRouteIndex::kEmptyStop ? transfer->nStopThere : CRouteIndex::kNoStop;
}

// What working out the transfers of every route of a list costs: the
// routes met at their stations, counted once per station.
inline std::size_t TransferCost(const CRouteIndex& index, const std::vector<int>& routes) {
    std::size_t cost = 0;
    for (int route : routes) {
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            cost += static_cast<std::size_t>(index.ServingEnd(*stop) - index.ServingBegin(*stop));
        }
    }
    return cost;
}

// visit(a, b) for every route that both lists hold, a and b being its entries
// in the first and the second list; by ascending or descending route.
template <typename Visit>
void ForEachCommonPartner(const std::vector<CTransfer>& first, const std::vector<CTransfer>& second, bool bDescending,
                          Visit&& visit) {
    if (bDescending) {
        auto a = first.rbegin(), b = second.rbegin();
        while (a != first.rend() && b != second.rend()) {
            if (a->nRoute > b->nRoute) {
                ++a;
            } else if (b->nRoute > a->nRoute) {
                ++b;
            } else {
                visit(*a++, *b++);
            }
        }
    } else {
        auto a = first.begin(), b = second.begin();
        while (a != first.end() && b != second.end()) {
            if (a->nRoute < b->nRoute) {
                ++a;
            } else if (b->nRoute < a->nRoute) {
                ++b;
            } else {
                visit(*a++, *b++);
            }
        }
    }
}

// Routes filed under the stations they serve, so that a route's stations,
// walked in riding order, meet the filed routes one station at a time: the
// first station at which a filed route is met is FindTransferStop(walked,
// filed). Building costs the filed routes' stations; a walk costs the
// walked route's stations and the meetings, never the thousands of other
// routes a hub station may have.
class CStationFiling {
public:
    // Files the routes for which bFiled(route) is true.
    template <typename Filter>
    void BuildWhere(const CRouteIndex& index, Filter&& bFiled);
    // Files the routes of the list.
    void Build(const CRouteIndex& index, const std::vector<int>& routes) {
        std::vector<char> filed(static_cast<std::size_t>(index.GetRouteCount()), 0);
        for (int route : routes) filed[static_cast<std::size_t>(route)] = 1;
        BuildWhere(index, [&](int route) { return filed[static_cast<std::size_t>(route)] != 0; });
    }

    // meet(filed, stop) once for every filed route that shares a station
    // with nRoute, with the first such station in nRoute's riding order.
    template <typename Meet>
    void Walk(const CRouteIndex& index, int nRoute, Meet&& meet) {
        ++m_nWalk;
        for (const int* stop = index.StopsBegin(nRoute); stop != index.StopsEnd(nRoute); ++stop) {
            const std::size_t at = static_cast<std::size_t>(*stop);
            for (unsigned i = m_start[at]; i < m_start[at + 1]; ++i) {
                unsigned& met = m_metOnWalk[static_cast<std::size_t>(m_filed[i])];
                if (met == m_nWalk) continue;
                met = m_nWalk;
                meet(m_filed[i], *stop);
            }
        }
    }

private:
    std::vector<unsigned> m_start;   // by station: where its filed routes begin
    std::vector<int> m_filed;
    std::vector<unsigned> m_metOnWalk;
    unsigned m_nWalk = 0;
};

template <typename Filter>
void CStationFiling::BuildWhere(const CRouteIndex& index, Filter&& bFiled) {
    const int count = index.GetRouteCount();
    const std::size_t stops = static_cast<std::size_t>(index.GetStopCount());
    m_start.assign(stops + 1, 0);
    std::vector<int> lastRoute(stops, -1);
    // Each route once per station, however often it stops there.
    auto forEachStation = [&](int route, auto&& visit) {
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            int& last = lastRoute[static_cast<std::size_t>(*stop)];
            if (last == route) continue;
            last = route;
            visit(static_cast<std::size_t>(*stop));
        }
    };
    for (int route = 0; route < count; ++route) {
        if (bFiled(route)) forEachStation(route, [&](std::size_t stop) { ++m_start[stop + 1]; });
    }
    for (std::size_t i = 1; i <= stops; ++i) m_start[i] += m_start[i - 1];
    m_filed.assign(m_start.back(), 0);
    std::vector<unsigned> cursor(m_start.begin(), m_start.end() - 1);
    std::fill(lastRoute.begin(), lastRoute.end(), -1);
    for (int route = 0; route < count; ++route) {
        if (bFiled(route)) forEachStation(route, [&](std::size_t stop) { m_filed[cursor[stop]++] = route; });
    }
    m_metOnWalk.assign(static_cast<std::size_t>(count), 0);
    m_nWalk = 0;
}

// One step of an itinerary: the route ridden next and the station where the
// rider changes onto it.
struct CLeg {
    int nRoute;
    int nStop;
};

// The last two steps of every three-change itinerary towards a set of end
// routes: for each route M, the end routes it meets (with the station
// FindTransferStop(M, L) names), and for each route K, the routes M it meets
// that meet an end route (with FindTransferStop(K, M)).
class CChainTails {
public:
    // startRoutes are the routes J the walks will start from; endRoutes in
    // the order the level visits them; the routes M of each K come by
    // ascending or descending index.
    void Build(const CRouteIndex& index, const std::vector<int>& startRoutes, const std::vector<int>& endRoutes,
               bool bDescending);

    // walk(K, T0, M, T1, L, T2) for every itinerary J, K, M, L from the start
    // route J: K in the order given, then M, then L as Build ordered them.
    template <typename Walk>
    void ForEachFrom(const CRouteIndex& index, int nStartRoute, bool bDescending, Walk&& walk) const {
        const std::vector<CTransfer>& first = index.Transfers(nStartRoute);
        if (bDescending) {
            for (auto t = first.rbegin(); t != first.rend(); ++t) WalkFrom(*t, walk);
        } else {
            for (const CTransfer& t : first) WalkFrom(t, walk);
        }
    }

private:
    // Legs grouped by the route they leave from.
    class CLegTable {
    public:
        // generate(add) calls add(nFrom, leg) for every leg, the same way
        // each time; legs keep that order within their group.
        template <typename Generate>
        void Build(int nRoutes, Generate&& generate);
        const CLeg* Begin(int nFrom) const { return m_legs.data() + m_start[static_cast<std::size_t>(nFrom)]; }
        const CLeg* End(int nFrom) const { return m_legs.data() + m_start[static_cast<std::size_t>(nFrom) + 1]; }
        bool IsEmpty(int nFrom) const { return Begin(nFrom) == End(nFrom); }

    private:
        std::vector<std::size_t> m_start;
        std::vector<CLeg> m_legs;
    };

    template <typename Walk>
    void WalkFrom(const CTransfer& first, Walk& walk) const {
        if (first.nStopHere == CRouteIndex::kEmptyStop) return;
        for (const CLeg* middle = m_middle.Begin(first.nRoute); middle != m_middle.End(first.nRoute); ++middle) {
            for (const CLeg* last = m_final.Begin(middle->nRoute); last != m_final.End(middle->nRoute); ++last) {
                walk(first.nRoute, first.nStopHere, middle->nRoute, middle->nStop, last->nRoute, last->nStop);
            }
        }
    }

    void BuildLegs(const CRouteIndex& index, const std::vector<int>& startRoutes, const std::vector<int>& endRoutes,
                   bool bDescending);
    void BuildMiddle(const CRouteIndex& index, const std::vector<int>& middles, bool bDescending);

    CLegTable m_final;    // from M: (L, FindTransferStop(M, L))
    CLegTable m_middle;   // from K: (M, FindTransferStop(K, M)), for K next to a start route
};

}  // namespace indexed_search
