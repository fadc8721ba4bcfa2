// Converting a feed of any format into a data file's bytes, with what to
// tell the user: the importer's summary, or the message saying why there
// is no file. The command line and the window convert through these, so a
// feed gives the same bytes in both.
#pragma once

#include <string>
#include <vector>

#include "import/common/import_message.h"
#include "import/common/import_progress.h"
#include "import/common/import_stop.h"
#include "import/common/name_rules.h"
#include "import/feed/feed_format.h"
#include "import/osm/osm_import.h"

// The message for a conversion that gives no line, for the help document's
// tests.
extern const char* const kImportMsgNothingToWrite;

struct CConversion {
    bool converted = false;  // bytes holds at least one line
    std::string bytes;
    std::string coordinates;  // the coordinates file's bytes (geo/coordinates_writer.h)
    CImportMessage message;
};

// Each catches its format's errors into the message, and turns a result
// without a line into kImportMsgNothingToWrite. Running out of memory
// throws std::bad_alloc; a stop throws CImportStopped. progress, when
// given, hears how far the import has read and 100% once it has read all.
CConversion ConvertGtfsFeed(const std::string& path, const EncodeFunction& encode,
                            const StopFunction& shouldStop = {}, CImportProgress* progress = nullptr);
CConversion ConvertCptondFolders(const std::vector<std::string>& folders, const EncodeFunction& encode,
                                 const StopFunction& shouldStop = {}, CImportProgress* progress = nullptr);
// The options' own stop function and progress are used.
CConversion ConvertOsmFile(const std::string& path, const COsmImportOptions& options, const EncodeFunction& encode);

// The chosen file converted by its format's importer with its defaults, as
// the window opens it; format is not dataFile.
CConversion ConvertFeedFile(FeedFormat format, const std::string& path, const EncodeFunction& encode,
                            const StopFunction& shouldStop, CImportProgress* progress = nullptr);
