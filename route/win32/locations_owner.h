// What a loader thread of the window gives its owner once the routes are in:
// the stations' locations from the coordinates file, or why the file cannot
// be used (loader_handoff.h says how this fits the hand-off).
#pragma once

#include <string>

#include "framework/core/text.h"
#include "geo/station_locations.h"

class CLocationsOwner {
public:
    virtual ~CLocationsOwner() = default;

    // Loader thread, holding no lock: keeps the locations beside the table.
    // It takes the table's lock itself, so it waits for a running search.
    virtual void TakeStationLocations(CStationLocations locations) = 0;
    // Loader thread: the coordinates file at path (UTF-8; empty for bytes
    // in memory) cannot be used, for the reason given; the owner tells it
    // in the result box.
    virtual void ReportUnusableCoordinates(const std::string& path, const CString& strReason) = 0;
};
