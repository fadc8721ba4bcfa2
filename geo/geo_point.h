// A located place: latitude and longitude in degrees, as the coordinates
// file and the feeds give them.
#pragma once

struct CGeoPoint {
    double latitude = 0;
    double longitude = 0;
};
