// The features are written by hand around nlohmann/json's string escaping:
// the layout stays one feature a line, and the numbers keep exactly the six
// decimals the reader's side is promised.
#include "geo/coordinates_writer.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

std::string Decimal6(double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.6f", value);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string JsonString(const std::string& utf8) {
    return nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string CoordinatesFileText(const std::vector<CNamedLocation>& stations) {
    std::string text = "{\"type\":\"FeatureCollection\",\"features\":[";
    const char* separator = "\n";
    for (const CNamedLocation& station : stations) {
        text += separator;
        text += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[";
        text += Decimal6(station.point.longitude) + "," + Decimal6(station.point.latitude);
        text += "]},\"properties\":{\"name\":" + JsonString(station.name) + "}}";
        separator = ",\n";
    }
    text += "\n]}\n";
    return text;
}
