// Converting one city's CPTOND-2025 folders (bus, metro) into a route data
// file: one line per route direction, its name, a blank and its stations
// separated by blanks, CR LF after each line, in the output encoding. The
// whole file is built in memory before anything is written.
#pragma once

#include <string>
#include <vector>

#include "import/common/import_progress.h"
#include "import/common/import_stop.h"
#include "import/common/name_rules.h"

struct CCptondSummary {
    long directionsWritten = 0;
    long directionsSkipped = 0;     // fewer than two stations
    long directionsNotRunning = 0;  // dropped: the routes layer has them, none running
    long stations = 0;              // distinct station names written
    long namesSplit = 0;            // station names given to places far apart
    long charactersReplaced = 0;    // characters written as "?", counted once per distinct name
    long recordsWithoutStopId = 0;  // stop records without a stop_id
    long records = 0;               // stop records read
};

// Converts the folders, taken in the order given; output receives the data
// file's bytes. Throws CCptondError for a folder that cannot be read or
// converted. shouldStop is asked before each folder and once they are read;
// CImportStopped leaves when it answers true. progress, when given,
// counts the folders read. coordinates, when given, receives the coordinates
// file's bytes: the mean location of each station's stop records.
CCptondSummary ImportCptondFolders(const std::vector<std::string>& folders, const EncodeFunction& encode,
                                   std::string& output, const StopFunction& shouldStop = {},
                                   CImportProgress* progress = nullptr, std::string* coordinates = nullptr);

