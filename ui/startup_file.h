// The file named on Kelvaro.exe's command line, a data file or a feed: what
// Windows' "Open with" and a file dropped on the program pass.
#pragma once

#include "framework/core/text.h"

// The first argument as a full path, as the open dialog gives one; empty
// when there is no argument.
CString StartupFileFromCommandLine();
