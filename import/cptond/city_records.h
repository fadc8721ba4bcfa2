// Reading one folder's layers into the city's records: the stops layer's
// records grouped into route directions, their places, the stops_unique
// listings and which directions are not running.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/cptond/layer_files.h"
#include "import/cptond/place_table.h"

struct CStopVisit {
    double sequence;
    std::uint32_t place;
};

// The records of one route_id (or, without one, one route_cn) in one
// folder; the first record gives its route_cn and route_id.
struct CDirection {
    std::optional<std::string> routeId;
    std::optional<std::string> routeCn;
    std::vector<CStopVisit> visits;  // in file order until SortVisits
    bool notRunning = false;
};

struct CCityRecords {
    CPlaceTable places;
    std::vector<CDirection> directions;  // folder by folder, each in order of first record
    long recordsWithoutStopId = 0;
    long records = 0;  // stop records read, deleted ones not counted
};

// Reads the folder's layers and adds them to city. Throws CCptondError.
void ReadFolderLayers(const CLayerFiles& files, CCityRecords& city);

// Orders each direction's visits by sequence, ties in file order.
void SortVisits(CCityRecords& city);
