// One conversion call per format over the importers.
#include "import/feed/feed_conversion.h"

#include <memory>

#include "import/cptond/cptond_import.h"
#include "import/cptond/cptond_messages.h"
#include "import/gtfs/feed_source.h"
#include "import/gtfs/gtfs_import.h"
#include "import/gtfs/gtfs_messages.h"
#include "import/osm/osm_error.h"
#include "import/osm/osm_messages.h"

// Runs the importer of one format and packs its outcome into a CConversion. Each converter lets
// the importer fill bytes and coordinates in place, stores the described summary or error as the
// message, and passes the result through Finished. ConvertFeedFile chooses among the converters by
// format.
const char* const kImportMsgNothingToWrite = "转换结果中没有一条线路，没有写出任何数据。";

namespace {

// A data file without a line is no conversion, whatever the format says.
CConversion Finished(CConversion conversion) {
    // Only a conversion that succeeded is changed, so an error message set by a catch block is
    // kept. The summary is replaced, since it would describe a success.
    if (conversion.converted && conversion.bytes.empty()) {
        conversion.converted = false;
        conversion.message = CImportMessage().Text(kImportMsgNothingToWrite);
    }
    return conversion;
}

}  // namespace

CConversion ConvertGtfsFeed(const std::string& path, const EncodeFunction& encode, const StopFunction& shouldStop,
                            CImportProgress* progress) {
    CConversion conversion;
    try {
        // The stop function and progress are attached to the feed here, not passed to the
        // importer, so they act through the feed it is given.
        const std::unique_ptr<CFeedSource> feed = StoppableFeed(OpenFeed(path), shouldStop, progress);
        conversion.message = DescribeGtfsSummary(ImportGtfsFeed(*feed, encode, conversion.bytes, &conversion.coordinates));
        conversion.converted = true;
        // Reached only when the import returned without throwing, so a failed or stopped import
        // does not report completion. An import that yields no line still does, because Finished
        // checks for that later.
        if (progress != nullptr) progress->Finish();
    } catch (const CGtfsError& error) {
        conversion.message = DescribeGtfsError(error);
    }
    return Finished(std::move(conversion));
}

CConversion ConvertCptondFolders(const std::vector<std::string>& folders, const EncodeFunction& encode,
                                 const StopFunction& shouldStop, CImportProgress* progress) {
    CConversion conversion;
    try {
        // The importer writes straight into conversion.bytes, so after an error callers must go by
        // converted and not by what bytes holds.
        conversion.message =
            DescribeCptondSummary(ImportCptondFolders(folders, encode, conversion.bytes, shouldStop, progress,
                                                  &conversion.coordinates));
        conversion.converted = true;
        if (progress != nullptr) progress->Finish();
    } catch (const CCptondError& error) {
        conversion.message = DescribeCptondError(error);
    }
    return Finished(std::move(conversion));
}

CConversion ConvertOsmFile(const std::string& path, const COsmImportOptions& options, const EncodeFunction& encode) {
    CConversion conversion;
    try {
        conversion.message = DescribeOsmSummary(ImportOsmFile(path, options, encode, conversion.bytes, &conversion.coordinates));
        conversion.converted = true;
        if (options.progress != nullptr) options.progress->Finish();
    } catch (const COsmError& error) {
        // The path is passed along with the error, unlike in the other two converters.
        conversion.message = DescribeOsmError(path, error);
    }
    return Finished(std::move(conversion));
}

CConversion ConvertFeedFile(FeedFormat format, const std::string& path, const EncodeFunction& encode,
                            const StopFunction& shouldStop, CImportProgress* progress) {
    // The importers get the source derived from the chosen path, not the path itself; for cptond
    // it is used as the single folder of the list.
    const std::string source = FeedSourceOfPath(format, path);
    switch (format) {
        case FeedFormat::gtfs: return ConvertGtfsFeed(source, encode, shouldStop, progress);
        case FeedFormat::cptond: return ConvertCptondFolders({source}, encode, shouldStop, progress);
        case FeedFormat::osm: {
            COsmImportOptions options = DefaultOsmImportOptions();
            // ConvertOsmFile takes no stop function or progress of its own, so both must be put
            // into the options or they would be lost.
            options.shouldStop = shouldStop;
            options.progress = progress;
            return ConvertOsmFile(source, options, encode);
        }
        case FeedFormat::dataFile: break;
    }
    // Reached for dataFile, which has no importer: the result is a default one, with converted
    // false and bytes empty.
    return CConversion();
}
