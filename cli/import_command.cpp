// The import runner and the GTFS command.
#include "cli/import_command.h"

#include <cstdio>
#include <memory>

#include "framework/encoding/text_converter.h"
#include "cli/import_messages.h"
#include "cli/output.h"
#include "cli/progress_line.h"
#include "framework/core/output_file.h"
#include "import/cptond/cptond_messages.h"
#include "route/route_loader.h"

namespace {

constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool IsSourceFile(const std::vector<std::string>& sourcePaths, const std::string& outFile) {
    for (const std::string& source : sourcePaths) {
        if (IsSameExistingFile(outFile, source) || IsSameExistingFile(outFile, source + "/" + FileNameOf(outFile))) {
            return true;
        }
    }
    return false;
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

int RunImport(const CliOptions& options, const std::vector<std::string>& sourcePaths, const ConvertFunction& convert,
              const char* outputIsSourceText) {
    const CTextConverter toOutput("UTF-8", options.encoding);
    if (!toOutput.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return kExitUsage;
    }
    if (!options.outFile.empty() && IsSourceFile(sourcePaths, options.outFile)) {
        ReportOutputIsFeedFile(stderr, options.outFile, outputIsSourceText);
        return kExitFailed;
    }
    const EncodeFunction encode = [&toOutput](const std::string& utf8, std::string& encoded) {
        return toOutput.ConvertStrict(utf8, encoded);
    };
    CConversion conversion;
    try {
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
    if (!WriteOutput(options, conversion.bytes)) return kExitFailed;
    ReportImportMessage(stderr, conversion.message);
    return kExitConverted;
}

int RunGtfsImport(const CliOptions& options) {
    return RunImport(options, {options.dataFile},
                     [&options](const EncodeFunction& encode, CImportProgress* progress) {
                         return ConvertGtfsFeed(options.dataFile, encode, {}, progress);
                     });
}

int RunCptondImport(const CliOptions& options) {
    return RunImport(options, options.folders,
                     [&options](const EncodeFunction& encode, CImportProgress* progress) {
                         return ConvertCptondFolders(options.folders, encode, {}, progress);
                     },
                     kCptondMsgOutputIsSource);
}
