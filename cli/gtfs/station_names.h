// Station names for places: the stop's name made safe, and places that share
// a name but lie apart numbered apart ("Main_St", "Main_St_2"), so that two
// towns' stations of one name stay two stations while the platforms of one
// station share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/gtfs/feed_tables.h"

struct CStationNames {
    std::vector<std::uint32_t> stationOfPlace;  // by stop number; kNoStation for unnamed places
    std::vector<std::string> names;             // by station, UTF-8
    long namesSplit = 0;                        // names given to more than one station
    static constexpr std::uint32_t kNoStation = UINT32_MAX;
};

// Great-circle distance in metres on a sphere of radius 6,371,000 m.
double DistanceInMetres(double lat1, double lon1, double lat2, double lon2);

// Names every place that placeNamed marks, taking the places in stops.txt
// order.
CStationNames NameStations(const CFeedTables& tables, const std::vector<bool>& placeNamed);
