// Naming places. Within one name, a place joins the first cluster (in order
// of creation) whose first place lies within 500 m; a place without
// coordinates, or a cluster whose first place has none, cannot be told apart
// and joins the first cluster it meets.
#include "cli/gtfs/station_names.h"

#include <cmath>
#include <unordered_map>

#include "cli/gtfs/name_rules.h"

namespace {

// Numbers the stations in one pass over the stops: each marked place gets a cleaned name, looks
// through the clusters already open under that name, and joins one or opens the next. Distance is
// measured to the place that opened a cluster, not to its nearest member, so the outcome depends
// on the order of the stops.
constexpr double kEarthRadiusMetres = 6371000.0;
constexpr double kSameStationMetres = 500.0;
constexpr double kPi = 3.14159265358979323846;

// Parallel lists by cluster: the place that opened it, and its index in the result's names.
struct CNameGroup {
    std::vector<std::uint32_t> clusterFirstPlace;
    std::vector<std::uint32_t> clusterStation;
};

bool Near(const CFeedStop& a, const CFeedStop& b) {
    if (!a.located || !b.located) return true;
    return DistanceInMetres(a.latitude, a.longitude, b.latitude, b.longitude) <= kSameStationMetres;
}

// A name of nothing but blanks normalizes to empty, and the stop's id then stands in, under the
// same rules.
std::string PlaceName(const CFeedTables& tables, std::uint32_t place) {
    std::string name = NormalizeName(tables.stops[place].name);
    if (name.empty()) name = NormalizeName(tables.stopIds.Text(place));
    return name;
}

}  // namespace

double DistanceInMetres(double lat1, double lon1, double lat2, double lon2) {
    const double toRadians = kPi / 180.0;
    const double dLat = (lat2 - lat1) * toRadians;
    const double dLon = (lon2 - lon1) * toRadians;
    const double sinLat = std::sin(dLat / 2);
    const double sinLon = std::sin(dLon / 2);
    const double h = sinLat * sinLat + std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * sinLon * sinLon;
    // Rounding can lift h just above 1 for nearly opposite points, where asin would give NaN.
    return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, h)));
}

CStationNames NameStations(const CFeedTables& tables, const std::vector<bool>& placeNamed) {
    CStationNames result;
    result.stationOfPlace.assign(tables.stops.size(), CStationNames::kNoStation);
    std::unordered_map<std::string, CNameGroup> groups;
    for (std::uint32_t place = 0; place < tables.stops.size(); ++place) {
        if (!placeNamed[place]) continue;
        const std::string name = PlaceName(tables, place);
        CNameGroup& group = groups[name];
        std::size_t cluster = 0;
        while (cluster < group.clusterFirstPlace.size() &&
               !Near(tables.stops[place], tables.stops[group.clusterFirstPlace[cluster]])) {
            ++cluster;
        }
        if (cluster == group.clusterFirstPlace.size()) {
            // Counted only as the second cluster opens, so a name split three ways still counts
            // once.
            if (cluster == 1) ++result.namesSplit;
            group.clusterFirstPlace.push_back(place);
            // Taken before the name is pushed, when the size is still the new station's index.
            group.clusterStation.push_back(static_cast<std::uint32_t>(result.names.size()));
            result.names.push_back(cluster == 0 ? name : name + "_" + std::to_string(cluster + 1));
        }
        result.stationOfPlace[place] = group.clusterStation[cluster];
    }
    return result;
}
