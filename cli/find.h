// --find: the picker entries that a typed text finds, by pinyin or by their
// beginning, as the window's suggestion list orders them.
#pragma once

#include "cli/options.h"
#include "route/route_table.h"

// Prints every entry of the loaded table that options.findText finds, one a
// line; answers the exit status (0 also when nothing matches, 2 when the
// text cannot be converted to the data file's encoding).
int RunFind(const CliOptions& options, const CRouteTable& table);
