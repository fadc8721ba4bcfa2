// The import runner and the GTFS command.
#include "cli/import_command.h"

#include <cstdio>
#include <memory>

#include "framework/encoding/text_converter.h"
#include "cli/import_messages.h"
#include "cli/output.h"
#include "cli/progress_line.h"
#include "framework/core/output_file.h"
#include "geo/coordinates_file.h"
#include "import/cptond/cptond_messages.h"
#include "route/route_loader.h"

namespace {

// Takes an import from its option checks to its exit status. RunGtfsImport and RunCptondImport
// hand RunImport their source paths and a conversion; RunImport refuses an unknown encoding or
// clashing paths, converts in memory, then writes the coordinates and after them the data. Nothing
// is written until the conversion has succeeded, so a failure up to there leaves existing files
// alone.
constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool IsSourceFile(const std::vector<std::string>& sourcePaths, const std::string& outFile) {
    for (const std::string& source : sourcePaths) {
        // The second test is for a source that is a folder: with source "feed", the output
        // "./feed/stops.txt" is compared with "feed/stops.txt".
        if (IsSameExistingFile(outFile, source) || IsSameExistingFile(outFile, source + "/" + FileNameOf(outFile))) {
            return true;
        }
    }
    return false;
}

// --geojson, else the file beside OUTFILE; none beside standard output.
std::string CoordinatesPathOf(const CliOptions& options) {
    if (!options.geojsonFile.empty()) return options.geojsonFile;
    return options.outFile.empty() ? std::string() : CoordinatesPathFor(options.outFile);
}

// Written before the data file, so that an import whose coordinates cannot
// be written leaves the old data file as it was.
bool WriteCoordinates(const std::string& path, const std::string& bytes) {
    if (path.empty()) return true;
    COutputFileError error;
    if (WriteFileWhole(path, bytes, error)) return true;
    ReportCannotWrite(stderr, path, error, kImportMsgCannotWriteCoordinates);
    return false;
}

bool WriteOutput(const CliOptions& options, const std::string& bytes) {
    COutputFileError error;
    if (options.outFile.empty()) {
        // Must come before the first byte, as text mode on Windows would expand line ends in bytes
        // that are already encoded.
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

int RunImport(const CliOptions& options, const std::vector<std::string>& sourcePaths, const ConvertFunction& convert,
              const char* outputIsSourceText) {
    // Made before the conversion, so a mistyped encoding is told at once and not after a long
    // read.
    const CTextConverter toOutput("UTF-8", options.encoding);
    if (!toOutput.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return kExitUsage;
    }
    const std::string coordinatesPath = CoordinatesPathOf(options);
    // Either file could overwrite a source, so both are checked; an empty path means there is no
    // such file to write.
    for (const std::string& written : {options.outFile, coordinatesPath}) {
        if (!written.empty() && IsSourceFile(sourcePaths, written)) {
            ReportOutputIsFeedFile(stderr, written, outputIsSourceText);
            return kExitFailed;
        }
    }
    // Comparing the strings catches a file that does not exist yet; the second test catches an
    // existing one reached by two paths.
    if (!options.outFile.empty() &&
        (coordinatesPath == options.outFile || IsSameExistingFile(coordinatesPath, options.outFile))) {
        std::fprintf(stderr, "kelvaro-query: --geojson and -o name the same file\n");
        return kExitUsage;
    }
    const EncodeFunction encode = [&toOutput](const std::string& utf8, std::string& encoded) {
        return toOutput.ConvertStrict(utf8, encoded);
    };
    CConversion conversion;
    try {
        // Both objects end with this block, also when an exception leaves it, so the progress line
        // is gone before a message goes to the same stream.
        CProgressLine line(stderr);
        CImportProgress progress([&line](int percent) { line.Show(percent); });
        conversion = convert(encode, &progress);
    } catch (const std::bad_alloc&) {
        ReportImportMessage(stderr, CImportMessage().Text(kOutOfMemoryText));
        return kExitFailed;
    }
    if (!conversion.converted) {
        ReportImportMessage(stderr, conversion.message);
        return kExitFailed;
    }
    if (!WriteCoordinates(coordinatesPath, conversion.coordinates)) return kExitFailed;
    if (!WriteOutput(options, conversion.bytes)) return kExitFailed;
    // Said last, once the writes have succeeded, and on standard error, so that standard output
    // carries the data alone.
    ReportImportMessage(stderr, conversion.message);
    return kExitConverted;
}

int RunGtfsImport(const CliOptions& options) {
    // With no text of its own, a refusal falls back to the GTFS wording.
    return RunImport(options, {options.dataFile},
                     [&options](const EncodeFunction& encode, CImportProgress* progress) {
                         return ConvertGtfsFeed(options.dataFile, encode, {}, progress);
                     });
}

int RunCptondImport(const CliOptions& options) {
    // Every folder counts as a source, so an output that would replace a file directly inside one
    // of them is refused.
    return RunImport(options, options.folders,
                     [&options](const EncodeFunction& encode, CImportProgress* progress) {
                         return ConvertCptondFolders(options.folders, encode, {}, progress);
                     },
                     kCptondMsgOutputIsSource);
}
