// kelvaro-query --import-osm: converts an OpenStreetMap extract into a route
// data file.
#pragma once

#include "cli/options.h"

// Runs the command through the import runner; answers the exit status.
int RunOsmImport(const CliOptions& options);
