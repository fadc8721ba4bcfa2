// kelvaro-query --import-gtfs: converts a GTFS feed into a route data file.
#pragma once

#include "cli/options.h"

// Runs the command; answers the exit status (0 converted, 1 the feed could
// not be read or the file not written, 2 an unknown encoding).
int RunGtfsImport(const CliOptions& options);
