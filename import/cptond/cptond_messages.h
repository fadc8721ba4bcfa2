// What a CPTOND conversion tells the user: why a city's folders could not be
// converted, and the summary of a conversion. Texts are the program's (GBK);
// paths and file names are written as given.
#pragma once

#include "import/common/import_message.h"
#include "import/cptond/cptond_error.h"
#include "import/cptond/cptond_import.h"

// The fixed texts, for the help document's tests.
extern const char* const kCptondMsgFolderUnreadable;
extern const char* const kCptondMsgFolderMissing;
extern const char* const kCptondMsgNotAFolder;
extern const char* const kCptondMsgNoStopsLayer;
extern const char* const kCptondMsgTwoStopsLayers;
extern const char* const kCptondMsgFileUnreadable;
extern const char* const kCptondMsgNotRegularFile;
extern const char* const kCptondMsgNotDbase;
extern const char* const kCptondMsgNotShape;
extern const char* const kCptondMsgCutShort;
extern const char* const kCptondMsgUnknownCodePage;
extern const char* const kCptondMsgMissingField;
extern const char* const kCptondMsgInvalidText;
extern const char* const kCptondMsgBadSequence;
extern const char* const kCptondMsgSummary;
// The output file named as one of the layers.
extern const char* const kCptondMsgOutputIsSource;

// One sentence, ending in "。".
CImportMessage DescribeCptondError(const CCptondError& error);
CImportMessage DescribeCptondSummary(const CCptondSummary& summary);
