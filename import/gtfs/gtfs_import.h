// Converting a GTFS feed into a route data file: one line per route, its
// name, a blank and its stations separated by blanks, CR LF after each line,
// in the output encoding. The whole file is built in memory before anything
// is written, so a bad feed never leaves part of a file behind.
#pragma once

#include <string>

#include "import/gtfs/feed_source.h"
#include "import/common/name_rules.h"

struct CImportSummary {
    long routesWritten = 0;
    long routesSkipped = 0;       // routes without a trip of two or more places
    long stations = 0;            // distinct station names written
    long namesSplit = 0;          // station names given to places far apart
    long charactersReplaced = 0;  // characters written as "?", counted once per distinct name
    long unknownStopRows = 0;     // stop_times rows whose stop_id is not in stops.txt
    long stopTimesRows = 0;
};

// Converts the feed; output receives the data file's bytes. Throws
// CGtfsError for a feed that cannot be read or converted, and for one that
// gives no line at all (an empty data file is no conversion). coordinates,
// when given, receives the coordinates file's bytes: the mean location of
// each station's stops.
CImportSummary ImportGtfsFeed(CFeedSource& feed, const EncodeFunction& encode, std::string& output,
                              std::string* coordinates = nullptr);
