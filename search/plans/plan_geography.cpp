// Locations, walks and hop seconds by id.
#include "search/plans/plan_geography.h"

#include "geo/great_circle.h"
#include "search/plans/found_plan.h"

// Brings the per-station locations, the walks and the running hop seconds up to date with the
// network, and returns at once when the table, its generation, the route count, the locations'
// serial and the walking limit all match the last build.
void CPlanGeography::Synchronize(const CRouteIndex& index, const CRouteTable& table, const CStationLocations& locations,
                                 unsigned long nLocationsSerial, int nWalkMetres) {
    if (&table == m_pTable && table.GetGeneration() == m_nGeneration && index.GetRouteCount() == m_nRouteCount &&
        nLocationsSerial == m_nLocationsSerial && nWalkMetres == m_nWalkMetres) {
        return;
    }
    // If Rebuild throws, the null pointer matches no table, so the next call builds again rather
    // than using half-filled data.
    m_pTable = nullptr;  // until the rebuild is whole
    Rebuild(index, locations, nWalkMetres);
    m_pTable = &table;
    m_nGeneration = table.GetGeneration();
    m_nRouteCount = index.GetRouteCount();
    m_nLocationsSerial = nLocationsSerial;
    m_nWalkMetres = nWalkMetres;
}

void CPlanGeography::Rebuild(const CRouteIndex& index, const CStationLocations& locations, int nWalkMetres) {
    const int stops = index.GetStopCount();
    m_locations.assign(static_cast<std::size_t>(stops), std::nullopt);
    m_bOn = false;
    for (int stop = 0; stop < stops; ++stop) {
        if (const CGeoPoint* location = locations.Find(index.StopName(stop).View())) {
            m_locations[static_cast<std::size_t>(stop)] = *location;
            m_bOn = true;
        }
    }
    // With no station located the limit passed is 0, whatever the caller asked for.
    m_walks = CNearbyStations(m_locations, m_bOn ? nWalkMetres : 0);
    const int routes = index.GetRouteCount();
    m_routeFirst.assign(static_cast<std::size_t>(routes), 0);
    m_secondsTo.clear();
    for (int route = 0; route < routes; ++route) {
        // All routes share one flat array, and this is where the route's run starts. Hops of 60
        // and 90 seconds store 0, 60, 150, so a span's seconds are a difference of two entries.
        m_routeFirst[static_cast<std::size_t>(route)] = m_secondsTo.size();
        const int* first = index.StopsBegin(route);
        const int count = static_cast<int>(index.StopsEnd(route) - first);
        std::int64_t seconds = 0;
        for (int p = 0; p < count; ++p) {
            if (p > 0) seconds += HopSeconds(first[p - 1], first[p]);
            m_secondsTo.push_back(seconds);
        }
    }
}

// Both stations must have a location, as HopSeconds checks before calling.
int CPlanGeography::Metres(int nFrom, int nTo) const {
    const CGeoPoint& a = *Location(nFrom);
    const CGeoPoint& b = *Location(nTo);
    return static_cast<int>(WholeMetresBetween(a.latitude, a.longitude, b.latitude, b.longitude));
}

// 15 km/h, stops included: 24 seconds a hundred metres, halves up.
int CPlanGeography::HopSeconds(int nFrom, int nTo) const {
    if (!Location(nFrom) || !Location(nTo)) return ranked_plans::kStopSeconds;
    const long long metres = Metres(nFrom, nTo);
    // Adding 50 before the division rounds to the nearest second: 490 metres give 11810 / 100, so
    // 118.
    return static_cast<int>((24 * metres + 50) / 100);
}
