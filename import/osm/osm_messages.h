// What an OSM conversion tells the user: why a file could not be converted,
// and the summary of one that was. Texts are the program's (GBK); the
// file's path is written as given. The command line and the window show
// the same texts.
#pragma once

#include <string>

#include "import/common/import_message.h"
#include "import/osm/osm_error.h"
#include "import/osm/osm_import.h"

// The fixed texts, for the help document's tests.
extern const char* const kOsmMsgUnreadable;
extern const char* const kOsmMsgEmptyFile;
extern const char* const kOsmMsgNotOsmData;
extern const char* const kOsmMsgChangeFile;
extern const char* const kOsmMsgMalformedXml;
extern const char* const kOsmMsgCutShort;
extern const char* const kOsmMsgDamaged;
extern const char* const kOsmMsgBadCoordinate;
extern const char* const kOsmMsgOutputIsSource;
extern const char* const kOsmMsgSummary;
extern const char* const kOsmMsgRoutesSkipped;
extern const char* const kOsmMsgMissingStopMembers;

// One sentence, ending in "。": "无法读取 OSM 数据“PATH”：" and the reason.
CImportMessage DescribeOsmError(const std::string& path, const COsmError& error);
CImportMessage DescribeOsmSummary(const COsmImportSummary& summary);
