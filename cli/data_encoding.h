// The data file's encoding on the command line: what --encoding asks of the
// loader, and the encoding the loaded text is then in, which the output and
// the query texts are converted from and to.
#pragma once

#include <string>

#include "cli/options.h"
#include "framework/encoding/text_encoding.h"

// detect without --encoding; UTF-8 and UTF-16 (-LE, -BE) are converted as
// they are read; any other name keeps the file's bytes as they are.
TextEncoding LoaderEncoding(const CliOptions& options);

// GB18030 for text the loader detected or converted (a GBK file's bytes are
// GB18030 as they stand); the name given for bytes kept as they are.
std::string LoadedTextEncoding(const CliOptions& options);
