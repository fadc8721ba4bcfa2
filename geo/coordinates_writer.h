// Writing a coordinates file: a GeoJSON FeatureCollection of one Point
// feature per located station, in the order given, each coordinate written
// as "%.6f" writes it. The reader (coordinates_text.h) reads it back.
#pragma once

#include <string>
#include <vector>

#include "geo/geo_point.h"

struct CNamedLocation {
    std::string name;  // UTF-8
    CGeoPoint point;
};

// The file's bytes, UTF-8 without a byte-order mark, one feature a line.
std::string CoordinatesFileText(const std::vector<CNamedLocation>& stations);
