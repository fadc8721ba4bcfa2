// Small feeds for the importer's tests: the four tables as text, converted
// in memory.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/gtfs/gtfs_import.h"

struct TestFeed {
    std::string stops = "stop_id,stop_name\n";
    std::string routes = "route_id,route_short_name\n";
    std::string trips = "route_id,trip_id\n";
    std::string stopTimes = "trip_id,stop_id,stop_sequence\n";

    std::map<std::string, std::string> Tables() const;
};

// The data file's lines (UTF-8 output, CR LF checked and taken off).
struct TestImport {
    std::vector<std::string> lines;
    CImportSummary summary;
};
TestImport ImportTestFeed(const TestFeed& feed);
TestImport ImportTestTables(const std::map<std::string, std::string>& tables, const EncodeFunction& encode);

// Output in the data file's encoding unchanged.
bool KeepUtf8(const std::string& utf8, std::string& encoded);
