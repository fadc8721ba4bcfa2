// Filing routes under their stations.
#include "search/indexed/station_filing.h"

#include <algorithm>

namespace indexed_search {

namespace {
constexpr std::size_t kSmallestTable = 64;
}

// Each route is counted once per station, however often it stops there;
// the counts become the stations' ranges, and a second pass fills them.
void CStationFiling::File(const CRouteIndex& index) {
    // Room for twice the stations the routes could have (up to all there
    // are), so the table is never more than half full and never grows.
    std::size_t stops = 0;
    for (int route : m_routes) stops += static_cast<std::size_t>(index.StopsEnd(route) - index.StopsBegin(route));
    std::size_t size = kSmallestTable;
    while (size < 2 * std::min(stops, static_cast<std::size_t>(index.GetStopCount()))) size *= 2;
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
    m_metOnWalk.assign(count, 0);
    m_nWalk = 0;
}

CStationFiling::CStation& CStationFiling::AddStation(int nStop) {
    CStation& station = m_stations[ProbeSlot(nStop)];
    if (station.nStop == CRouteIndex::kNoStop) {
        station.nStop = nStop;
    }
    return station;
}

}  // namespace indexed_search
