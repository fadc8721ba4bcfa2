// What the import commands tell the user: an importer's own messages, why
// the output file could not be written, and an output that would destroy
// its own source. The texts are the program's (GBK); paths are written as
// given.
#pragma once

#include <cstdio>
#include <string>

#include "cli/output_file.h"
#include "import/common/import_message.h"

// The fixed texts, for the help document's tests.
extern const char* const kImportMsgOutputIsFeedFile;
extern const char* const kImportMsgCannotWrite;
// The reasons an output file cannot be written, one per cause.
const char* DescribeOutputFileError(const COutputFileError& error);

// "kelvaro-query: " and the message, on a line of its own.
void ReportImportMessage(std::FILE* stream, const CImportMessage& message);
void ReportOutputIsFeedFile(std::FILE* stream, const std::string& outFile);
void ReportCannotWrite(std::FILE* stream, const std::string& outFile, const COutputFileError& error);
