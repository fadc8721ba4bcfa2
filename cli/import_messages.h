// What the import commands tell the user: an importer's own messages, why
// the output file could not be written, and an output that would destroy
// its own source. The texts are the program's (GBK); paths are written as
// given.
#pragma once

#include <cstdio>
#include <string>

#include "framework/core/output_file.h"
#include "import/common/import_message.h"

// The fixed texts, for the help document's tests.
extern const char* const kImportMsgOutputIsFeedFile;
extern const char* const kImportMsgCannotWrite;
extern const char* const kImportMsgCannotWriteCoordinates;
extern const char* const kImportMsgCannotWriteStandardOutput;

// "kelvaro-query: " and the message, on a line of its own.
void ReportImportMessage(std::FILE* stream, const CImportMessage& message);
// text: the format's wording, null for the GTFS feed's.
void ReportOutputIsFeedFile(std::FILE* stream, const std::string& outFile, const char* text = nullptr);
// text: the file's wording, null for the data file's.
void ReportCannotWrite(std::FILE* stream, const std::string& outFile, const COutputFileError& error,
                       const char* text = nullptr);
// Standard output could not take the data file (a full disk, a closed pipe).
void ReportCannotWriteStandardOutput(std::FILE* stream, const COutputFileError& error);
