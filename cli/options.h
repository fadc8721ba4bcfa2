// The command line of kelvaro-query.
#pragma once

#include <string>
#include <vector>

struct CliOptions {
    enum class Mode { query, batch, dump, stations, find, importGtfs, importCptond, help, version };
    Mode mode = Mode::query;
    bool raw = false;
    int maxChanges = 2;
    // The data file's encoding: detected unless --encoding names one
    // (encodingGiven). The import writes in it, GBK by default.
    std::string encoding = "GBK";
    bool encodingGiven = false;
    std::string dataFile;  // the GTFS feed for importGtfs
    std::string outFile;   // importGtfs, importCptond: -o, empty for standard output
    std::vector<std::string> folders;  // importCptond: the city's folders, in order
    std::string start;
    std::string end;
    std::string findText;  // find: the typed text
};

// Parses argv; on wrong usage answers false with a reason in error.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error);

extern const char* const kUsageText;
