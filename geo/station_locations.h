// The locations of a loaded network's stations: those a coordinates file
// gives to stations that a route holds. "Coordinates are on" when at least
// one such station has a location; a file that locates none counts as
// absent.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/text.h"
#include "geo/geo_point.h"
#include "route/route_table.h"

class CStationLocations {
public:
    CStationLocations() = default;
    // Keeps the locations of the names that a route of the table holds. The
    // caller holds the table's lock, or no loader runs. Running out of
    // memory throws std::bad_alloc.
    CStationLocations(const CRouteTable& table, const std::unordered_map<std::string, CGeoPoint>& locationOfName);

    bool IsOn() const { return !m_locationOfStation.empty(); }
    std::size_t Count() const { return m_locationOfStation.size(); }
    // The station's location (its name as the table holds it, CString::View()), or null.
    const CGeoPoint* Find(std::string_view station) const;

private:
    std::unordered_map<std::string, CGeoPoint> m_locationOfStation;
};
