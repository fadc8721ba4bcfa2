// The stations of each line: for every route, its longest trip (the pattern
// most of its trips follow when several are as long, then the first such
// trip), then each place its other trips serve and that trip lacks, in trip
// order. Only trips of two or more places count; a route without one is
// skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "import/gtfs/feed_tables.h"
#include "import/gtfs/trip_sequences.h"

struct CRouteLine {
    std::uint32_t route;                // index in routes.txt order
    std::vector<std::uint32_t> places;  // in riding order
};

// One line per route of routes.txt, in that order, for the routes that have
// a trip of two or more places.
std::vector<CRouteLine> BuildRouteLines(const CFeedTables& tables, const CTripSequences& sequences);
