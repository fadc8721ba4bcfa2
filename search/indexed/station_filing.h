// CStationFiling: routes filed under the stations they serve, so that a
// route's stations, walked in riding order, meet the filed routes one
// station at a time: the first station at which a filed route is met is
// FindTransferStop(walked, filed). Building costs the filed routes'
// stations; a walk costs the walked route's stations and the meetings, never
// the thousands of other routes a hub station may have, nor anything in
// proportion to the whole table: the stations are kept in a table of their
// own, sized to the filed routes.
#pragma once

#include <cstddef>
#include <vector>

#include "search/index/route_index.h"

namespace indexed_search {

class CStationFiling {
public:
    // Files the routes for which bFiled(route) is true.
    template <typename Filter>
    void BuildWhere(const CRouteIndex& index, Filter&& bFiled) {
        m_routes.clear();
        for (int route = 0; route < index.GetRouteCount(); ++route) {
            if (bFiled(route)) m_routes.push_back(route);
        }
        File(index);
    }
    // Files the routes of the list, each route once.
    void Build(const CRouteIndex& index, const std::vector<int>& routes) {
        m_routes = routes;
        File(index);
    }

    // The filed routes, by their position in the filing: the list given to
    // Build, or ascending for BuildWhere.
    int FiledRoute(std::size_t nPosition) const { return m_routes[nPosition]; }

    // meet(position, stop) once for every filed route that shares a station
    // with nRoute, with the route's position and the first such station in
    // nRoute's riding order.
    template <typename Meet>
    void WalkByPosition(const CRouteIndex& index, int nRoute, Meet&& meet) {
        ++m_nWalk;
        for (const int* stop = index.StopsBegin(nRoute); stop != index.StopsEnd(nRoute); ++stop) {
            const CStation* station = FindStation(*stop);
            if (!station) continue;
            for (unsigned i = station->nBegin; i < station->nEnd; ++i) {
                unsigned& met = m_metOnWalk[m_filed[i]];
                if (met == m_nWalk) continue;
                met = m_nWalk;
                meet(static_cast<std::size_t>(m_filed[i]), *stop);
            }
        }
    }
    // The same with the filed route itself: meet(route, stop).
    template <typename Meet>
    void Walk(const CRouteIndex& index, int nRoute, Meet&& meet) {
        WalkByPosition(index, nRoute, [&](std::size_t position, int stop) { meet(m_routes[position], stop); });
    }

private:
    // A station some filed route serves: the positions of those routes are
    // m_filed[nBegin, nEnd).
    struct CStation {
        int nStop;             // kNoStop: a free slot
        unsigned nBegin;
        unsigned nEnd;
        unsigned nLastFiled;   // while filing: 1 + the position last counted here
    };

    void File(const CRouteIndex& index);
    // The slot holding the station, or the free slot where it would go.
    std::size_t ProbeSlot(int nStop) const;
    const CStation* FindStation(int nStop) const;
    CStation& AddStation(int nStop);
    std::size_t SlotOf(int nStop) const;

    std::vector<int> m_routes;        // by position
    std::vector<CStation> m_stations;   // open addressing by station id; size a power of two
    std::vector<unsigned> m_filed;      // positions, grouped by station
    std::vector<unsigned> m_metOnWalk;  // by position: the walk that last met the route
    unsigned m_nWalk = 0;
};

inline std::size_t CStationFiling::SlotOf(int nStop) const {
    // Fibonacci hashing: ids are dense, so any multiplier spreading them will do.
    return static_cast<std::size_t>(static_cast<unsigned>(nStop) * 2654435769u) & (m_stations.size() - 1);
}

inline std::size_t CStationFiling::ProbeSlot(int nStop) const {
    std::size_t slot = SlotOf(nStop);
    while (m_stations[slot].nStop != nStop && m_stations[slot].nStop != CRouteIndex::kNoStop) {
        slot = (slot + 1) & (m_stations.size() - 1);
    }
    return slot;
}

inline const CStationFiling::CStation* CStationFiling::FindStation(int nStop) const {
    const CStation& station = m_stations[ProbeSlot(nStop)];
    return station.nStop == nStop ? &station : nullptr;
}

}  // namespace indexed_search
