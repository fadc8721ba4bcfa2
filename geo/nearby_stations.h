// For each located station, the other located stations within a walking
// distance: found through a grid of cells about that distance wide, so the
// work grows with the stations and the pairs found, not with their square.
// The distance is the rider's: whole metres, halves up (great_circle.h).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geo/geo_point.h"

struct CNearbyStation {
    std::uint32_t station = 0;
    std::uint32_t metres = 0;
};

class CNearbyStations {
public:
    static constexpr int kMaxWalkMetres = 2000;

    CNearbyStations() = default;
    // locationOfStation: by station number, none for a station without a
    // location. withinMetres: 0 to kMaxWalkMetres; 0 finds none. Running out
    // of memory throws std::bad_alloc.
    CNearbyStations(const std::vector<std::optional<CGeoPoint>>& locationOfStation, int withinMetres);

    // The stations within the distance of station, itself left out, in
    // increasing station number; none for a station without a location or
    // beyond those given.
    const CNearbyStation* begin(std::uint32_t station) const;
    const CNearbyStation* end(std::uint32_t station) const;
    std::size_t Count(std::uint32_t station) const { return static_cast<std::size_t>(end(station) - begin(station)); }

    int WithinMetres() const { return m_withinMetres; }
    // Every pair counted from both ends.
    std::size_t PairEnds() const { return m_nearby.size(); }

private:
    int m_withinMetres = 0;
    // The neighbours of station s are m_nearby[m_first[s]] up to
    // m_nearby[m_first[s + 1]]: one array for all, not one per station.
    std::vector<std::uint32_t> m_first;
    std::vector<CNearbyStation> m_nearby;
};
