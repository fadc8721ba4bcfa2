// Converting an OpenStreetMap extract into a route data file: one line per
// route relation (each direction is its own relation), its stops and
// platforms in riding order as stations. The file is read whole into
// memory and converted there, so a bad file never leaves part of a data
// file behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/common/import_progress.h"
#include "import/common/import_stop.h"
#include "import/common/name_rules.h"

struct COsmImportOptions {
    std::vector<std::string> routeTypes;  // route=* values that make lines, compared exactly
    std::vector<std::string> nameKeys;    // tag keys a name is looked up under, in order
    StopFunction shouldStop;              // asked at every object read; none: never stops
    CImportProgress* progress = nullptr;  // counts the file's bytes once per pass; none: not told
};

// bus, trolleybus, minibus, share_taxi, tram, light_rail, subway, monorail;
// name:zh-Hans, name:zh-CN, name:zh, name.
COsmImportOptions DefaultOsmImportOptions();

struct COsmImportSummary {
    long routesWritten = 0;
    long routesSkipped = 0;       // route relations with fewer than two stations
    long stations = 0;            // distinct station names written
    long namesSplit = 0;          // station names given to places far apart
    long charactersReplaced = 0;  // characters written as "?", counted once per distinct name
    long missingStopMembers = 0;  // stop members whose object is not in the file
    long stopMembers = 0;         // stop members of every route, found or not
};

// Converts the file's bytes (PBF or XML, plain or compressed); output
// receives the data file's bytes. Throws COsmError when the bytes are not a
// whole OSM file. coordinates, when given, receives the coordinates file's
// bytes: the mean location of each station's stops and platforms.
COsmImportSummary ImportOsmData(std::string_view file, const COsmImportOptions& options, const EncodeFunction& encode,
                                std::string& output, std::string* coordinates = nullptr);

// Reads the whole file at path (UTF-8 on Windows) and converts it. Throws
// COsmError, fileUnreadable included.
COsmImportSummary ImportOsmFile(const std::string& path, const COsmImportOptions& options,
                                const EncodeFunction& encode, std::string& output, std::string* coordinates = nullptr);
