// Why an output file could not be written, in words, for the import
// command's output file and the window's saved data file alike.
#pragma once

#include <string>

#include "framework/core/output_file.h"

// The reason for the cause, e.g. "磁盘已满", without any code.
const char* DescribeOutputFileError(const COutputFileError& error);
// The same, with the system's error code added for a cause without words of
// its own.
std::string OutputFileReason(const COutputFileError& error);
