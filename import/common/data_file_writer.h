// Writing an imported network as a route data file: one line per route, its
// name, a blank and its stations separated by blanks, CR LF after each line,
// in the output encoding. Every importer ends here, so every format's files
// follow the same byte rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/common/name_rules.h"

struct CDataFileLine {
    std::string name;                     // UTF-8, after the format's naming rules
    std::vector<std::uint32_t> stations;  // indexes into the station names, in riding order
};

struct CDataFileCounts {
    long stations = 0;            // distinct station names written, after encoding
    long charactersReplaced = 0;  // characters written as "?", counted once per distinct name
};

// The stations as the file holds them: distinct names after encoding, in
// order of first appearance (the order kelvaro-query --stations lists).
struct CDataFileStations {
    static constexpr std::uint32_t kNotWritten = UINT32_MAX;
    std::vector<std::uint32_t> fileStationOf;  // by station index: its file station, or kNotWritten
    std::vector<std::string> names;            // by file station: the name written, back in UTF-8
};

// Appends the file's bytes to output (cleared first). stationNames are UTF-8.
// fileStations, when given, receives the stations as written.
CDataFileCounts WriteDataFile(const std::vector<CDataFileLine>& lines, const std::vector<std::string>& stationNames,
                              const EncodeFunction& encode, std::string& output,
                              CDataFileStations* fileStations = nullptr);
