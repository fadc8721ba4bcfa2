// What --import-gtfs tells the user: why a feed could not be converted, why
// the output file could not be written, and the summary of a conversion.
// The texts are the program's (GBK); paths are written as given.
#pragma once

#include <cstdio>
#include <string>

#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/gtfs_import.h"
#include "cli/output_file.h"

// The fixed texts, for the help document's tests.
extern const char* const kImportMsgFeedUnreadable;
extern const char* const kImportMsgNotZip;
extern const char* const kImportMsgZipNotSupported;
extern const char* const kImportMsgMissingTable;
extern const char* const kImportMsgMissingColumn;
extern const char* const kImportMsgTableUnreadable;
extern const char* const kImportMsgUnterminatedQuote;
extern const char* const kImportMsgInvalidUtf8;
extern const char* const kImportMsgBadStopSequence;
extern const char* const kImportMsgRowTooLong;
extern const char* const kImportMsgTooManyFields;
extern const char* const kImportMsgStrayByteOrderMark;
extern const char* const kImportMsgTripTooLong;
extern const char* const kImportMsgTableEncrypted;
extern const char* const kImportMsgCompressionUnsupported;
extern const char* const kImportMsgTableDamaged;
extern const char* const kImportMsgDuplicateTable;
extern const char* const kImportMsgNoLines;
extern const char* const kImportMsgCannotWriteStandardOutput;
extern const char* const kImportMsgOutputIsFeedFile;
extern const char* const kImportMsgCannotWrite;
extern const char* const kImportMsgSummary;
// The reasons an output file cannot be written, one per cause.
const char* DescribeOutputFileError(const COutputFileError& error);

void ReportImportError(std::FILE* stream, const CGtfsError& error);
void ReportOutputIsFeedFile(std::FILE* stream, const std::string& outFile);
void ReportCannotWrite(std::FILE* stream, const std::string& outFile, const COutputFileError& error);
// Standard output could not take the data file (a full disk, a closed pipe).
void ReportCannotWriteStandardOutput(std::FILE* stream, const COutputFileError& error);
void ReportImportSummary(std::FILE* stream, const CImportSummary& summary);
