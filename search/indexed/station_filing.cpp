// Filing routes under their stations.
#include "search/indexed/station_filing.h"

#include <algorithm>

namespace indexed_search {

namespace {

constexpr std::size_t kSmallestTable = 64;

// The routes serving each station of the routes, summed: what walking them
// through the serving lists reads; the sum stops once it reaches the limit.
std::size_t ServingAlong(const CRouteIndex& index, const std::vector<int>& routes, std::size_t limit) {
    std::size_t count = 0;
    for (int route : routes) {
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            count += static_cast<std::size_t>(index.ServingEnd(*stop) - index.ServingBegin(*stop));
        }
        if (count >= limit) break;
    }
    return count;
}

}  // namespace

std::size_t StopCount(const CRouteIndex& index, const std::vector<int>& routes) {
    std::size_t count = 0;
    for (int route : routes) count += static_cast<std::size_t>(index.StopsEnd(route) - index.StopsBegin(route));
    return count;
}

// The costs compared are entries read: by station, the filed routes'
// stations twice (counted, then filed) and once more for the table, and
// the walked routes' stations; through the serving lists, every route
// serving a walked station, and the marks, one for eight routes.
void CStationFiling::Build(const CRouteIndex& index, const std::vector<int>& routes,
                           const std::vector<int>& walked) {
    m_routes = routes;
    const std::size_t filedStops = StopCount(index, routes);
    const std::size_t byStationCost = 3 * filedStops + StopCount(index, walked);
    const std::size_t marksCost = static_cast<std::size_t>(index.GetRouteCount()) / 8;
    const std::size_t byServingCost = marksCost + ServingAlong(index, walked, byStationCost);
    m_bByServing = byServingCost < byStationCost;
    if (m_bByServing) {
        MarkServing(index);
    } else {
        FileByStation(index, filedStops);
    }
    m_metOnWalk.assign(m_routes.size(), 0);
    m_nWalk = 0;
}

void CStationFiling::MarkServing(const CRouteIndex& index) {
    m_positionOf.assign(static_cast<std::size_t>(index.GetRouteCount()), -1);
    for (std::size_t position = 0; position < m_routes.size(); ++position) {
        m_positionOf[static_cast<std::size_t>(m_routes[position])] = static_cast<int>(position);
    }
}

// Each route is counted once per station, however often it stops there;
// the counts become the stations' ranges, and a second pass fills them.
void CStationFiling::FileByStation(const CRouteIndex& index, std::size_t filedStops) {
    // Room for twice the stations the routes could have (up to all there
    // are), so the table is never more than half full and never grows.
    std::size_t size = kSmallestTable;
    while (size < 2 * std::min(filedStops, static_cast<std::size_t>(index.GetStopCount()))) size *= 2;
    m_stations.assign(size, CStation{CRouteIndex::kNoStop, 0, 0, 0});
    const unsigned count = static_cast<unsigned>(m_routes.size());
    for (unsigned position = 0; position < count; ++position) {
        const int route = m_routes[position];
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            CStation& station = AddStation(*stop);
            if (station.nLastFiled == position + 1) continue;
            station.nLastFiled = position + 1;
            ++station.nEnd;
        }
    }
    unsigned total = 0;
    for (CStation& station : m_stations) {
        const unsigned filedHere = station.nEnd;
        station.nBegin = station.nEnd = total;
        station.nLastFiled = 0;
        total += filedHere;
    }
    m_filed.resize(total);
    for (unsigned position = 0; position < count; ++position) {
        const int route = m_routes[position];
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            CStation& station = m_stations[ProbeSlot(*stop)];
            if (station.nLastFiled == position + 1) continue;
            station.nLastFiled = position + 1;
            m_filed[station.nEnd++] = position;
        }
    }
}

CStationFiling::CStation& CStationFiling::AddStation(int nStop) {
    CStation& station = m_stations[ProbeSlot(nStop)];
    if (station.nStop == CRouteIndex::kNoStop) {
        station.nStop = nStop;
    }
    return station;
}

}  // namespace indexed_search
