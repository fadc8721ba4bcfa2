// Clustering places of one name by distance.
#include "import/common/station_clusters.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double kEarthRadiusMetres = 6371000.0;
constexpr double kSameStationMetres = 500.0;
constexpr double kPi = 3.14159265358979323846;

struct CNameGroup {
    std::vector<std::uint32_t> clusterFirstPlace;
    std::vector<std::uint32_t> clusterStation;
};

bool Near(const CNamedPlace& a, const CNamedPlace& b) {
    if (!a.located || !b.located) return true;
    return DistanceInMetres(a.latitude, a.longitude, b.latitude, b.longitude) <= kSameStationMetres;
}

}  // namespace

double DistanceInMetres(double lat1, double lon1, double lat2, double lon2) {
    const double toRadians = kPi / 180.0;
    const double dLat = (lat2 - lat1) * toRadians;
    const double dLon = (lon2 - lon1) * toRadians;
    const double sinLat = std::sin(dLat / 2);
    const double sinLon = std::sin(dLon / 2);
    const double h = sinLat * sinLat + std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * sinLon * sinLon;
    return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, h)));
}

bool ParseCoordinate(std::string_view text, double limit, double& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) <= limit;
}

bool IsValidLocation(double latitude, double longitude) {
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

CStationClusters ClusterPlaces(const std::vector<CNamedPlace>& places) {
    CStationClusters result;
    result.stationOfPlace.reserve(places.size());
    std::unordered_map<std::string, CNameGroup> groups;
    for (std::uint32_t place = 0; place < places.size(); ++place) {
        const std::string& name = places[place].name;
        CNameGroup& group = groups[name];
        std::size_t cluster = 0;
        while (cluster < group.clusterFirstPlace.size() && !Near(places[place], places[group.clusterFirstPlace[cluster]])) {
            ++cluster;
        }
        if (cluster == group.clusterFirstPlace.size()) {
            if (cluster == 1) ++result.namesSplit;
            group.clusterFirstPlace.push_back(place);
            group.clusterStation.push_back(static_cast<std::uint32_t>(result.names.size()));
            result.names.push_back(cluster == 0 ? name : name + "_" + std::to_string(cluster + 1));
        }
        result.stationOfPlace.push_back(group.clusterStation[cluster]);
    }
    return result;
}
