// Distances on the earth: the great-circle distance on a sphere, the whole
// metres a rider is told, and the range a latitude and a longitude may take.
// Every part of the program that measures between two places measures here.
#pragma once

#include <cstdint>

// Great-circle distance in metres on a sphere of radius 6,371,000 m.
double DistanceInMetres(double lat1, double lon1, double lat2, double lon2);

// The distance rounded to whole metres, halves up.
std::int64_t RoundedMetres(double metres);

// The rounded great-circle distance between two places.
std::int64_t WholeMetresBetween(double lat1, double lon1, double lat2, double lon2);

// A place as a point in space, in metres from the earth's centre on the same
// sphere. Two places within d metres along the sphere are within d metres in
// a straight line, so grids of nearby places are cut in this space: it has
// no seam at ±180° and no poles.
struct CSpacePoint {
    double x = 0;
    double y = 0;
    double z = 0;
};
CSpacePoint PointInSpace(double latitude, double longitude);

// True for a latitude within -90..90 and a longitude within -180..180.
bool IsValidLocation(double latitude, double longitude);
