// The haversine formula, which stays exact for the short distances between
// stations where the spherical law of cosines loses its digits.
#include "geo/great_circle.h"

#include <cmath>

namespace {

// Every function takes degrees and works in radians. DistanceInMetres gives the arc,
// WholeMetresBetween passes it through RoundedMetres, and PointInSpace sets places on a sphere of
// the same radius, so arcs and straight lines compare. None of the measuring functions checks its
// range; IsValidLocation is a separate test for callers.
constexpr double kEarthRadiusMetres = 6371000.0;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

double DistanceInMetres(double lat1, double lon1, double lat2, double lon2) {
    const double toRadians = kPi / 180.0;
    const double dLat = (lat2 - lat1) * toRadians;
    const double dLon = (lon2 - lon1) * toRadians;
    const double sinLat = std::sin(dLat / 2);
    const double sinLon = std::sin(dLon / 2);
    const double h = sinLat * sinLat + std::cos(lat1 * toRadians) * std::cos(lat2 * toRadians) * sinLon * sinLon;
    // Rounding can lift h just above 1 for nearly opposite places, where asin would give NaN; the
    // cap holds the result to half the circumference, about 20,015 km.
    return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::fmin(1.0, h)));
}

std::int64_t RoundedMetres(double metres) { return static_cast<std::int64_t>(std::floor(metres + 0.5)); }

std::int64_t WholeMetresBetween(double lat1, double lon1, double lat2, double lon2) {
    return RoundedMetres(DistanceInMetres(lat1, lon1, lat2, lon2));
}

CSpacePoint PointInSpace(double latitude, double longitude) {
    const double toRadians = kPi / 180.0;
    const double lat = latitude * toRadians;
    const double lon = longitude * toRadians;
    return {kEarthRadiusMetres * std::cos(lat) * std::cos(lon), kEarthRadiusMetres * std::cos(lat) * std::sin(lon),
            kEarthRadiusMetres * std::sin(lat)};
}

bool IsValidLocation(double latitude, double longitude) {
    // NaN fails these comparisons, so it is refused too.
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}
