// Each trip's places in riding order, from stop_times.txt read as a stream:
// a stop stands for its parent station when the feed has that station, rows
// are ordered by stop_sequence, and a place repeated at once is kept once.
// Only what the lines need is kept: each trip's pattern number, and each
// distinct pattern once.
#pragma once

#include <cstdint>
#include <vector>

#include "import/common/input_limits.h"
#include "import/gtfs/feed_tables.h"
#include "import/gtfs/stop_patterns.h"

struct CTripSequences {
    CStopPatterns patterns;                   // the distinct sequences of places
    std::vector<std::uint32_t> patternOfTrip; // by trip number; CStopPatterns::kNone for a trip without rows
    std::vector<bool> placeNamed;             // by stop number: some row names this place
    long rows = 0;                            // rows of stop_times.txt read
    long unknownStopRows = 0;                 // rows whose stop_id is not in stops.txt

    // The trip's places, and how many (0 for a trip without rows).
    std::uint32_t Length(std::uint32_t trip) const {
        return patternOfTrip[trip] == CStopPatterns::kNone ? 0 : patterns.Length(patternOfTrip[trip]);
    }
};

// The place of every stop, by stop number: its parent station when that id
// is in stops.txt, else the stop itself (a place is a stop number).
std::vector<std::uint32_t> PlacesOfStops(const CFeedTables& tables);

// Reads stop_times.txt. Throws CGtfsError, also for a trip of more than
// kMaxTripRows rows (named at the row past the limit).
void ReadTripSequences(CFeedSource& feed, const CFeedTables& tables, const std::vector<std::uint32_t>& placeOfStop,
                       CTripSequences& sequences);
