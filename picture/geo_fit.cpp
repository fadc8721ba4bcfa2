// The map's projection and its fit.
#include "picture/geo_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// Maps latitude and longitude to picture coordinates in two stages. The constructor finds the
// points' bounding box and fixes its centre, the cosine there and one scale; Project then turns a
// point into metres from that centre and scales them about the area's centre.
constexpr double kEarthRadiusMetres = 6371000;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

}  // namespace

CFigurePoint CGeoFit::LocalMetres(const CGeoPoint& point, const CGeoPoint& centre, double dCosCentre) {
    return {(point.longitude - centre.longitude) * kRadiansPerDegree * kEarthRadiusMetres * dCosCentre,
            (point.latitude - centre.latitude) * kRadiansPerDegree * kEarthRadiusMetres};
}

CGeoFit::CGeoFit(const std::vector<CGeoPoint>& points, const CFigureRect& area) {
    // Reads the first point unchecked, so the list must not be empty.
    double dMinLat = points.front().latitude, dMaxLat = dMinLat;
    double dMinLon = points.front().longitude, dMaxLon = dMinLon;
    for (const CGeoPoint& point : points) {
        dMinLat = std::min(dMinLat, point.latitude);
        dMaxLat = std::max(dMaxLat, point.latitude);
        dMinLon = std::min(dMinLon, point.longitude);
        dMaxLon = std::max(dMaxLon, point.longitude);
    }
    m_centre = {(dMinLat + dMaxLat) / 2, (dMinLon + dMaxLon) / 2};
    // A degree of longitude shrinks with latitude: at 60 degrees the cosine is 0.5, half its
    // length at the equator.
    m_dCosCentre = std::cos(m_centre.latitude * kRadiansPerDegree);
    const CFigurePoint corner = LocalMetres({dMaxLat, dMaxLon}, m_centre, m_dCosCentre);
    // The corner lies half a span from the centre, hence the doubling. The minimum also prevents a
    // division by zero when all points coincide.
    const double dSpanEast = std::max(2 * corner.x, kMinSpanMetres);
    const double dSpanNorth = std::max(2 * corner.y, kMinSpanMetres);
    // The tighter direction decides: 1000 by 500 metres in a 400 by 400 area gives min(0.4, 0.8) =
    // 0.4. The floor keeps the scale positive for an area without size.
    m_dPixelsPerMetre = std::max(std::min(area.width / dSpanEast, area.height / dSpanNorth), 1e-9);
    m_areaCentre = {area.left + area.width / 2, area.top + area.height / 2};
}

CFigurePoint CGeoFit::Project(const CGeoPoint& point) const {
    const CFigurePoint metres = LocalMetres(point, m_centre, m_dCosCentre);
    // North is subtracted because y grows downwards in the picture.
    return {m_areaCentre.x + metres.x * m_dPixelsPerMetre, m_areaCentre.y - metres.y * m_dPixelsPerMetre};
}
