// The command line of kelvaro-query.
#pragma once

#include <string>
#include <vector>

struct CliOptions {
    enum class Mode { query, batch, dump, stations, importGtfs, importOsm, help, version };
    Mode mode = Mode::query;
    bool raw = false;
    int maxChanges = 2;
    std::string encoding = "GBK";
    std::string dataFile;  // the GTFS feed for importGtfs, the OSM file for importOsm
    std::string outFile;   // importGtfs, importOsm: -o, empty for standard output
    std::vector<std::string> osmRoutes;    // importOsm: --osm-routes, empty for the default
    std::vector<std::string> osmNameKeys;  // importOsm: --osm-name-keys, empty for the default
    std::string start;
    std::string end;
};

// Parses argv; on wrong usage answers false with a reason in error.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error);

extern const char* const kUsageText;
