// Station names for a feed's places: the stop's name made safe, then the
// distance clusters of import/common/station_clusters.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/common/station_clusters.h"
#include "import/gtfs/feed_tables.h"

struct CStationNames {
    std::vector<std::uint32_t> stationOfPlace;  // by stop number; kNoStation for unnamed places
    std::vector<std::string> names;             // by station, UTF-8
    long namesSplit = 0;                        // names given to more than one station
    // Every located row of stops.txt whose place is named (a platform with
    // its parent station, say), with that place's station, in stops.txt
    // order: the stops gathered into each station.
    std::vector<CPlaceLocation> locatedPlaces;
    static constexpr std::uint32_t kNoStation = UINT32_MAX;
};

// Names every place that placeNamed marks, taking the places in stops.txt
// order. placeOfStop: each stop's place (PlacesOfStops).
CStationNames NameStations(const CFeedTables& tables, const std::vector<bool>& placeNamed,
                           const std::vector<std::uint32_t>& placeOfStop);
