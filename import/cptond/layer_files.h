// Finding a city's layers in a folder: the one stops layer, and the
// stops_unique and routes layers of the same prefix when they are there.
#pragma once

#include <string>

struct CLayerFiles {
    std::string stops;        // path of <prefix>_stops.dbf
    std::string stopsUnique;  // path of <prefix>_stops_unique.dbf, empty when absent
    std::string routes;       // path of <prefix>_routes.dbf, empty when absent
};

// Looks in folder (UTF-8 on Windows, bytes as given elsewhere); file names
// are matched ignoring letter case. Throws CCptondError when the folder
// cannot be listed or holds no or several stops layers.
CLayerFiles FindLayerFiles(const std::string& folder);
