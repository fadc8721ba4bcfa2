// From stop members to stations: each stop member's place (its stop area,
// else the object itself), the place's name and location, and the distance
// clusters that turn places into station names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/common/station_clusters.h"
#include "import/osm/osm_objects.h"
#include "import/osm/osm_relations.h"

struct COsmStations {
    // By route, in the routes' order: the station of each stop member found
    // in the file, in member order (repeats kept).
    std::vector<std::vector<std::uint32_t>> stationsOfRoute;
    std::vector<std::string> names;  // by station, UTF-8
    long namesSplit = 0;
    long missingStopMembers = 0;     // stop members whose object is not in the file
    // Every stop member found and located (a stop, a platform), once, in
    // the order first met, with its place's station: the stops and
    // platforms gathered into each station.
    std::vector<CPlaceLocation> locatedPlaces;
};

// Asks objects for everything the places of the routes' stops need: the
// stop members themselves and the member nodes of the stop areas that may
// hold them. The nodes of the ways are asked for once the ways are read.
void WantPlaceObjects(const COsmRelations& relations, COsmObjects& objects);
void WantWayNodes(COsmObjects& objects);

COsmStations NameStations(const COsmRelations& relations, const COsmObjects& objects);
