// The import command: open the feed, convert it in memory, then write the
// whole file at once and report what was done.
#include "cli/import_command.h"

#include <cstdio>
#include <memory>

#include "cli/encoding.h"
#include "import/gtfs/feed_source.h"
#include "import/gtfs/gtfs_import.h"
#include "cli/import_messages.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "route/route_loader.h"

namespace {

constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// An output file that is the zip itself or a file inside the feed's folder
// would destroy the feed it is made from.
bool IsFeedFile(const std::string& feedPath, const std::string& outFile) {
    return IsSameExistingFile(outFile, feedPath) || IsSameExistingFile(outFile, feedPath + "/" + FileNameOf(outFile));
}

bool WriteOutput(const CliOptions& options, const std::string& bytes) {
    COutputFileError error;
    if (options.outFile.empty()) {
        SetStandardOutputBinary();
        if (WriteStandardOutput(bytes, error)) return true;
        ReportCannotWriteStandardOutput(stderr, error);
        return false;
    }
    if (WriteFileWhole(options.outFile, bytes, error)) return true;
    ReportCannotWrite(stderr, options.outFile, error);
    return false;
}

}  // namespace

int RunGtfsImport(const CliOptions& options) {
    const CTextConverter toOutput("UTF-8", options.encoding);
    if (!toOutput.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return kExitUsage;
    }
    const EncodeFunction encode = [&toOutput](const std::string& utf8, std::string& encoded) {
        return toOutput.ConvertStrict(utf8, encoded);
    };
    std::string bytes;
    CImportSummary summary;
    try {
        const std::unique_ptr<CFeedSource> feed = OpenFeed(options.dataFile);
        if (!options.outFile.empty() && IsFeedFile(options.dataFile, options.outFile)) {
            ReportOutputIsFeedFile(stderr, options.outFile);
            return kExitFailed;
        }
        summary = ImportGtfsFeed(*feed, encode, bytes);
    } catch (const CGtfsError& error) {
        ReportImportError(stderr, error);
        return kExitFailed;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kelvaro-query: ");
        CTextOutput(stderr, false, "GBK").Write(std::string(kOutOfMemoryText) + "\n");
        return kExitFailed;
    }
    if (!WriteOutput(options, bytes)) return kExitFailed;
    ReportImportSummary(stderr, summary);
    return kExitConverted;
}
