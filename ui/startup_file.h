// The data file named on Kelvaro.exe's command line: what Windows' "Open
// with" and a file dropped on the program pass.
#pragma once

#include "framework/core/text.h"

// The first argument as a full path, as the open dialog gives one; empty
// when there is no argument.
CString StartupFileFromCommandLine();
