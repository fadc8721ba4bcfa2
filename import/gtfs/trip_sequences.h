// Each trip's places in riding order, from stop_times.txt read as a stream:
// a stop stands for its parent station when the feed has that station, rows
// are ordered by stop_sequence, and a place repeated at once is kept once.
#pragma once

#include <cstdint>
#include <vector>

#include "import/gtfs/feed_tables.h"

struct CTripSequences {
    std::vector<std::uint32_t> places;  // every trip's places, trip after trip
    std::vector<std::uint32_t> first;   // by trip number: where its places begin
    std::vector<std::uint32_t> length;  // by trip number: how many there are
    std::vector<bool> placeNamed;       // by stop number: some row names this place
    long rows = 0;                      // rows of stop_times.txt read
    long unknownStopRows = 0;           // rows whose stop_id is not in stops.txt
};

// The place of every stop, by stop number: its parent station when that id
// is in stops.txt, else the stop itself (a place is a stop number).
std::vector<std::uint32_t> PlacesOfStops(const CFeedTables& tables);

// Reads stop_times.txt. Throws CGtfsError.
void ReadTripSequences(CFeedSource& feed, const CFeedTables& tables, const std::vector<std::uint32_t>& placeOfStop,
                       CTripSequences& sequences);
