// Keeping the locations of the table's stations.
#include "geo/station_locations.h"

// Walks the stops of the table's routes and copies the location of each name the file also has, so
// that Find later needs neither the table nor the file's map. Names match byte for byte.
CStationLocations::CStationLocations(const CRouteTable& table,
                                     const std::unordered_map<std::string, CGeoPoint>& locationOfName) {
    if (locationOfName.empty()) return;
    std::string name;
    for (int route = 0; route < table.GetRouteCount(); ++route) {
        const CStringArray& stops = table.GetRoute(route)->m_arrStops;
        for (int stop = 0; stop < stops.GetSize(); ++stop) {
            name.assign(stops[stop].View());
            // A station found on an earlier route needs no second lookup.
            if (m_locationOfStation.count(name) != 0) continue;
            const auto found = locationOfName.find(name);
            if (found != locationOfName.end()) m_locationOfStation.emplace(name, found->second);
        }
    }
}

// The pointer leads into this object's map and is good only as long as the map is.
const CGeoPoint* CStationLocations::Find(std::string_view station) const {
    const auto found = m_locationOfStation.find(std::string(station));
    return found == m_locationOfStation.end() ? nullptr : &found->second;
}
