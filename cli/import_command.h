// The import commands: convert a feed of some format into a data file in
// memory, then write the whole file at once and report what was done. One
// runner serves every format; a format brings its conversion.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "import/common/name_rules.h"
#include "import/feed/feed_conversion.h"

using ConvertFunction = std::function<CConversion(const EncodeFunction& encode, CImportProgress* progress)>;

// Checks the output encoding and the output file, converts, writes the
// output (standard output, or OUTFILE whole or not at all) and reports. An
// OUTFILE that is one of sourcePaths, or a file of that name in one of them
// when it is a folder, is refused: it would destroy what it is made from.
// While it converts, a terminal on standard error shows how far it has read
// (progress_line.h). Returns the tool's exit status.
// outputIsSourceText names the format's source in that refusal.
int RunImport(const CliOptions& options, const std::vector<std::string>& sourcePaths, const ConvertFunction& convert,
              const char* outputIsSourceText = nullptr);

int RunGtfsImport(const CliOptions& options);
int RunCptondImport(const CliOptions& options);
