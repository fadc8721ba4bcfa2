// The command line of kelvaro-query.
#pragma once

#include <string>
#include <vector>

#include "search/plans/plan_strategy.h"

struct CliOptions {
    enum class Mode { query, batch, dump, stations, find, importGtfs, importCptond, importOsm, help, version };
    Mode mode = Mode::query;
    bool raw = false;
    int maxChanges = 2;
    // query, batch: the ranked plans (--plans), at most planCount entries
    // (--top, 0 for all), written as JSON lines (--json).
    bool plans = false;
    int planCount = 10;
    bool topGiven = false;
    bool json = false;
    // With plans: the folder each shown entry's picture is written to as an
    // SVG file (--svg); empty for none.
    std::string svgFolder;
    // --by: the plans' order; --walk: the walking limit in metres.
    PlanOrder planOrder = PlanOrder::changes;
    bool byGiven = false;
    int walkMetres = kDefaultWalkMetres;
    bool walkGiven = false;
    // The data file's encoding: detected unless --encoding names one
    // (encodingGiven). The import writes in it, GBK by default.
    std::string encoding = "GBK";
    bool encodingGiven = false;
    std::string dataFile;  // the GTFS feed for importGtfs, the OSM file for importOsm
    std::string outFile;   // importGtfs, importCptond, importOsm: -o, empty for standard output
    // The imports: --geojson, the coordinates file's path; empty for the one
    // beside OUTFILE (none when writing to standard output).
    std::string geojsonFile;
    // query, batch: --coords, the coordinates file's path; empty for the one
    // beside the data file.
    std::string coordsFile;
    std::vector<std::string> folders;  // importCptond: the city's folders, in order
    std::vector<std::string> osmRoutes;    // importOsm: --osm-routes, empty for the default
    std::vector<std::string> osmNameKeys;  // importOsm: --osm-name-keys, empty for the default
    std::string start;
    std::string end;
    std::string findText;  // find: the typed text
};

// Parses argv; on wrong usage answers false with a reason in error.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error);

// The help that --help prints and wrong usage follows.
std::string UsageText();
