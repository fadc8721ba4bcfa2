// The first pass over an OSM file: the route relations that become lines,
// with their stop members, and the stop areas that gather a station's stop
// positions and platforms. Each relation counts once, by its first copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/osm/osm_import.h"
#include "import/osm/osm_ref.h"

struct COsmRoute {
    std::int64_t id = 0;
    std::string ref;                // after NormalizeName, empty when absent
    std::string name;               // the first name among the name keys, empty when none
    std::vector<COsmRef> stops;     // the stop members, in member order
};

struct COsmStopArea {
    std::int64_t id = 0;
    std::string name;               // the first name among the name keys, empty when none
    std::vector<COsmRef> members;   // every member, in member order
};

struct COsmRelations {
    std::vector<COsmRoute> routes;          // in file order
    std::vector<COsmStopArea> stopAreas;    // in file order
};

COsmRelations ReadOsmRelations(std::string_view file, const COsmImportOptions& options);
