// Reading a coordinates file's bytes: GeoJSON (a FeatureCollection), strict
// JSON in UTF-8 with an optional byte-order mark. A feature gives a name its
// location when its "type" is "Feature", its geometry a Point of two numbers
// [longitude, latitude] within range and its properties a string "name";
// other features are skipped, and of the features that give one name a
// location the first counts. Names are converted to the data's text (what
// the route table holds) and kept as bytes.
//
// The reader is a SAX handler over nlohmann/json: it keeps only the feature
// it is in and the names found, never the document, and refuses nesting
// deeper than kMaxCoordinatesDepth, so a hostile file costs its own size in
// memory at most and ends in a message.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/text.h"
#include "geo/geo_point.h"

constexpr int kMaxCoordinatesDepth = 256;

// Converts a name (valid UTF-8) to the data's text; false when it cannot.
using NameToDataFunction = std::function<bool(const std::string& utf8, std::string& data)>;

struct CCoordinatesText {
    bool usable = false;
    CString reason;  // when not usable: why, e.g. "第 3 行不是有效的 JSON"
    std::unordered_map<std::string, CGeoPoint> locationOfName;  // data's text -> the first location given
};

// Running out of memory throws std::bad_alloc.
CCoordinatesText ReadCoordinatesText(std::string_view bytes, const NameToDataFunction& toData);
