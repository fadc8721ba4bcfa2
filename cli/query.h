// Answering queries from the command line, exactly as the window's Show does.
#pragma once

#include "cli/cli_search.h"
#include "cli/options.h"

// Runs the single query (Mode::query) or the batch from standard input
// (Mode::batch) on the loaded search; answers the process's exit status.
int RunQueries(const CliOptions& options, CCliSearch& search);
