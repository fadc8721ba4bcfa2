// Generated GTFS feeds of a country's size: many trips repeating a few
// thousand stop patterns, as national feeds do, with stop_times.txt's rows
// grouped by trip or shuffled. Seeded and written as folders of .txt tables,
// so every run reads the same bytes.
#pragma once

#include <string>

struct CNationalFeedShape {
    const char* name;      // also the folder's name
    long trips;
    long patterns;         // distinct stop patterns; each route has two
    int stopsPerPattern;
    bool shuffled;         // stop_times rows in a scrambled order, else trip after trip
};

// The shapes the benchmarks convert: 10 and 30 million stop_times rows,
// grouped and shuffled.
extern const CNationalFeedShape kNationalFeedShapes[4];

// Writes the feed's tables into folder (created); false when it cannot.
bool WriteNationalFeed(const CNationalFeedShape& shape, const std::string& folder);

// Writes every shape into its own folder under parent; false on failure.
bool WriteNationalFeeds(const std::string& parent);
