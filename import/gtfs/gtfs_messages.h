// What a GTFS conversion tells the user: why a feed could not be converted,
// and the summary of one that was. Texts are the program's (GBK); the feed's
// path is written as given. The command line and the window show the same
// texts.
#pragma once

#include <string>

#include "import/common/import_message.h"
#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/gtfs_import.h"

// The fixed texts, for the help document's tests.
extern const char* const kImportMsgFeedUnreadable;
extern const char* const kImportMsgNotZip;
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
extern const char* const kImportMsgSummary;

// One sentence, ending in "。".
CImportMessage DescribeGtfsError(const CGtfsError& error);
CImportMessage DescribeGtfsSummary(const CImportSummary& summary);
