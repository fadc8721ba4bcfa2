// The coordinates file of an import: each station written to the data file
// that has located places gets their mean location, the sums taken in the
// order the importer met the places.
#pragma once

#include <string>
#include <vector>

#include "import/common/data_file_writer.h"
#include "import/common/station_clusters.h"

// The coordinates file's bytes (geo/coordinates_writer.h), its stations in
// the data file's order.
std::string CoordinatesOfImport(const std::vector<CPlaceLocation>& locatedPlaces, const CDataFileStations& stations);
