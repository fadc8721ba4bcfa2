// What the plans with walks and times know of the network's geography, by
// the index's station and route ids: each station's location, the walks
// between stations (a grid, geo/nearby_stations.h) and the seconds of every
// hop along every route. Kept beside the index and rebuilt when the table,
// the locations or the walking limit change, so a query pays for none of it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geo/nearby_stations.h"
#include "geo/station_locations.h"
#include "search/index/route_index.h"

class CPlanGeography {
public:
    // The index is up to date with the table; nLocationsSerial counts every
    // change of the locations. Running out of memory throws std::bad_alloc.
    void Synchronize(const CRouteIndex& index, const CRouteTable& table, const CStationLocations& locations,
                     unsigned long nLocationsSerial, int nWalkMetres);

    // Whether any station has a location: then the answer tells times.
    bool IsOn() const { return m_bOn; }
    const std::optional<CGeoPoint>& Location(int nStop) const { return m_locations[static_cast<std::size_t>(nStop)]; }
    // The whole metres between two located stations.
    int Metres(int nFrom, int nTo) const;
    // The stations within the walking limit of nStop.
    const CNearbyStation* WalksBegin(int nStop) const { return m_walks.begin(static_cast<std::uint32_t>(nStop)); }
    const CNearbyStation* WalksEnd(int nStop) const { return m_walks.end(static_cast<std::uint32_t>(nStop)); }
    // The seconds from the start of the route's station list to position p.
    std::int64_t SecondsTo(int nRoute, int p) const { return m_secondsTo[m_routeFirst[static_cast<std::size_t>(nRoute)] + static_cast<std::size_t>(p)]; }

    // The memory held, for the benchmarks.
    std::size_t WalkBytes() const { return m_walks.PairEnds() * sizeof(CNearbyStation); }
    std::size_t SecondsBytes() const { return m_secondsTo.size() * sizeof(std::int64_t) + m_routeFirst.size() * sizeof(std::size_t); }

    static int WalkSeconds(int nMetres) { return (4 * nMetres + 2) / 5; }
    // A hop between two stations, located or not.
    int HopSeconds(int nFrom, int nTo) const;

private:
    void Rebuild(const CRouteIndex& index, const CStationLocations& locations, int nWalkMetres);

    const CRouteTable* m_pTable = nullptr;
    unsigned long m_nGeneration = 0;
    int m_nRouteCount = -1;
    unsigned long m_nLocationsSerial = 0;
    int m_nWalkMetres = -1;

    bool m_bOn = false;
    std::vector<std::optional<CGeoPoint>> m_locations;
    CNearbyStations m_walks;
    std::vector<std::size_t> m_routeFirst;
    std::vector<std::int64_t> m_secondsTo;
};
