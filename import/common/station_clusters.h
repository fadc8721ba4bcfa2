// Station names for places of any feed: places that share a name but lie
// apart are numbered apart ("Main_St", "Main_St_2"), so that two towns'
// stations of one name stay two stations while the platforms of one station
// share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geo/great_circle.h"

// A place as the clustering sees it: its name after NormalizeName, and its
// location when it has a valid one.
struct CNamedPlace {
    std::string name;  // UTF-8
    double latitude = 0;
    double longitude = 0;
    bool located = false;
};

// A place with a valid location and the station it joined.
struct CPlaceLocation {
    std::uint32_t station = 0;
    double latitude = 0;
    double longitude = 0;
};

struct CStationClusters {
    std::vector<std::uint32_t> stationOfPlace;  // by place, in the order given
    std::vector<CPlaceLocation> locatedPlaces;  // the located places, in the order given
    std::vector<std::string> names;             // by station, UTF-8
    long namesSplit = 0;                        // names given to more than one station
};

// A coordinate as feeds write it: a decimal number, blanks (space, tab)
// allowed around it, within -limit..limit. False for anything else.
bool ParseCoordinate(std::string_view text, double limit, double& value);

// Within one name, each place (in the order given) joins the first cluster,
// in order of creation, whose first place lies within 500 m; a place without
// a location, or a cluster whose first place has none, cannot be told apart
// and joins the first cluster it meets. Cluster k >= 2 is named name + "_k".
CStationClusters ClusterPlaces(const std::vector<CNamedPlace>& places);
