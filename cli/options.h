// The command line of kelvaro-query.
#pragma once

#include <string>
#include <vector>

struct CliOptions {
    enum class Mode { query, batch, dump, stations, help, version };
    Mode mode = Mode::query;
    bool raw = false;
    int maxChanges = 2;
    std::string encoding = "GBK";
    std::string dataFile;
    std::string start;
    std::string end;
};

// Parses argv; on wrong usage answers false with a reason in error.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error);

extern const char* const kUsageText;
