// CStationFiling: routes filed under the stations they serve, so that a
// route's stations, walked in riding order, meet the filed routes one
// station at a time: the first station at which a filed route is met is
// FindTransferStop(walked, filed).
//
// There are two ways to meet them, and Build takes the one that reads less
// for the routes that will walk:
// - a table of the filed routes' stations, sized to them (never to the whole
//   network): building reads the filed routes' stations, a walk the walked
//   route's stations and the meetings, never the thousands of other routes a
//   hub station may have;
// - the index's own list of the routes serving each station, with the filed
//   routes marked: nothing to build, but a walk reads every route serving a
//   station it passes. A few walks over thousands of filed routes are
//   cheaper this way.
#pragma once

#include <cstddef>
#include <vector>

#include "search/index/route_index.h"

namespace indexed_search {

// The stations of all the routes, summed: what reading them costs.
std::size_t StopCount(const CRouteIndex& index, const std::vector<int>& routes);

class CStationFiling {
public:
    // Files the routes of the list, each route once, for walks of the
    // routes of walked (any other route may walk too; it is only slower).
    void Build(const CRouteIndex& index, const std::vector<int>& routes, const std::vector<int>& walked);

    // The filed routes, by their position in the filing: the list given to
    // Build.
    int FiledRoute(std::size_t nPosition) const { return m_routes[nPosition]; }

    // meet(position, stop) once for every filed route that shares a station
    // with nRoute, with the route's position and the first such station in
    // nRoute's riding order. The walk ends once every filed route has been
    // met.
    template <typename Meet>
    void WalkByPosition(const CRouteIndex& index, int nRoute, Meet&& meet) {
        ++m_nWalk;
        std::size_t metCount = 0;
        auto visit = [&](unsigned position, int stop) {
            unsigned& met = m_metOnWalk[position];
            if (met == m_nWalk) return;
            met = m_nWalk;
            meet(static_cast<std::size_t>(position), stop);
            ++metCount;
        };
        for (const int* stop = index.StopsBegin(nRoute); stop != index.StopsEnd(nRoute); ++stop) {
            if (m_bByServing) {
                for (const CRouteIndex::CServing* s = index.ServingBegin(*stop); s != index.ServingEnd(*stop); ++s) {
                    const int position = m_positionOf[static_cast<std::size_t>(s->nRoute)];
                    if (position >= 0) visit(static_cast<unsigned>(position), *stop);
                }
            } else if (const CStation* station = FindStation(*stop)) {
                for (unsigned i = station->nBegin; i < station->nEnd; ++i) visit(m_filed[i], *stop);
            }
            if (metCount == m_routes.size()) return;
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

    void FileByStation(const CRouteIndex& index, std::size_t filedStops);
    void MarkServing(const CRouteIndex& index);
    std::size_t SlotOf(int nStop) const;
    // The slot holding the station, or the free slot where it would go.
    std::size_t ProbeSlot(int nStop) const;
    const CStation* FindStation(int nStop) const;
    CStation& AddStation(int nStop);

    std::vector<int> m_routes;          // by position
    bool m_bByServing = false;
    // Filed by station: open addressing by station id; size a power of two.
    std::vector<CStation> m_stations;
    std::vector<unsigned> m_filed;      // positions, grouped by station
    // Met through the serving lists: by route, its position or -1.
    std::vector<int> m_positionOf;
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
