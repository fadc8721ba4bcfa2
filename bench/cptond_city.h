// A generated CPTOND city folder, written with shapelib as the dataset lays
// a city out: a stops layer of the given number of records (route
// directions of 15 to 40 stops, both directions of each route), a
// stops_unique layer of one record per stop (about one stop per six
// records, as in Guangzhou: 62,089 records, 10,143 stops) and a routes layer.
// Names are Chinese, some stops spelled two ways, 临时站 and 招呼站 all over
// the city, a few records without a stop_id and a few routes suspended.
#pragma once

#include <string>

// Writes the layers into folder (created); false when a file could not be
// written. The same records and seed give the same files.
bool WriteCptondCity(const std::string& folder, long records, unsigned seed);
