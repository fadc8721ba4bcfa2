// kelvaro-query: loads a data file with the program's own loader and answers
// queries or shows how the file was read.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_search.h"
#include "cli/console.h"
#include "cli/data_encoding.h"
#include "cli/dump.h"
#include "cli/find.h"
#include "cli/import_command.h"
#include "cli/osm_import_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/query.h"
#include "kelvaro_version.h"
#include "route/recording_loader_owner.h"
#include "framework/core/file_stream.h"
#include "geo/coordinates_file.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

// On Windows the path is UTF-8 and joins the message's encoding; elsewhere
// it stays the bytes given, which are already the terminal's.
void WritePath(CTextOutput& err, const std::string& path) {
#ifdef _WIN32
    err.Write(PathForMessage(path));
#else
    err.WritePlain(path.c_str());
#endif
}

// The loader's texts are GBK, hence GB18030, and shown in the terminal's
// encoding; the path is written as it was given on the command line.
void ReportLoadFailure(const CRecordingLoaderOwner& owner, const CliOptions& options) {
    CTextOutput err(stderr, options.raw, "GB18030");
    err.WritePlain("kelvaro-query: ");
    if (owner.m_nOutOfMemoryReports > 0) {
        err.Write(kOutOfMemoryText);
    } else if (owner.m_nMalformedLineReports > 0) {
        err.Write(FormatMalformedLineMessage(owner.m_lastMalformedLine).Bytes());
    } else {
        err.Write("无法读取数据文件“");
        WritePath(err, options.dataFile);
        err.Write("”：");
        err.Write(DescribeFileErrorCause(owner.m_lastFileError).Bytes());
        err.Write("。");
    }
    err.WritePlain("\n");
}

std::uint64_t FileSize(const std::string& path) {
    try {
        return CReadStream::OpenForReading(CString(path))->SizeHint();
    } catch (const CFileException&) {
        return 0;
    }
}

// The coordinates file beside the data file, or the one --coords names,
// into the search. One that cannot be used is told on one line; the
// queries are answered either way, and the exit status does not change.
void LoadCoordinates(const CliOptions& options, CCliSearch& search) {
    const bool named = !options.coordsFile.empty();
    const std::string path = named ? options.coordsFile : CoordinatesPathFor(options.dataFile);
    CCoordinatesFile file = ReadCoordinatesFile(path, FileSize(options.dataFile), named);
    if (file.state == CCoordinatesFile::State::unusable) {
        CTextOutput err(stderr, options.raw, "GB18030");
        err.WritePlain("kelvaro-query: ");
        err.Write(kCoordinatesMsgUnusable);
        WritePath(err, path);
        err.Write("”：" + file.reason.Bytes() + "。");
        err.WritePlain("\n");
        return;
    }
    try {
        search.SetStationLocations(CStationLocations(search, file.locationOfName));
    } catch (const std::bad_alloc&) {
        // Without the locations the queries are answered as without a file.
    }
}

int RunListing(const CliOptions& options, const CRouteTable& table) {
    CTextOutput out(stdout, options.raw, LoadedTextEncoding(options));
    if (!out.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return kExitUsage;
    }
    if (options.mode == CliOptions::Mode::dump) {
        DumpRoutes(table, out);
    } else {
        DumpStations(table, out);
    }
    return kExitAnswered;
}

}  // namespace

int main(int argc, char** argv) {
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(CommandLineArguments(argc, argv), options, error)) {
        std::fprintf(stderr, "kelvaro-query: %s\n%s", error.c_str(), UsageText().c_str());
        return kExitUsage;
    }
    if (options.mode == CliOptions::Mode::help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitAnswered;
    }
    if (options.mode == CliOptions::Mode::version) {
        std::puts("kelvaro-query " KELVARO_VERSION);
        return kExitAnswered;
    }

    if (options.mode == CliOptions::Mode::importGtfs) return RunGtfsImport(options);
    if (options.mode == CliOptions::Mode::importCptond) return RunCptondImport(options);
    if (options.mode == CliOptions::Mode::importOsm) return RunOsmImport(options);

    // The tool never reads its pickers.
    CCliSearch search;
    CRecordingLoaderOwner owner(search, CRecordingLoaderOwner::Pickers::unread);
    owner.Load(CString(options.dataFile), LoaderEncoding(options));
    if (owner.LoadFailed()) {
        ReportLoadFailure(owner, options);
        return kExitUnreadable;
    }
    if (options.mode == CliOptions::Mode::dump || options.mode == CliOptions::Mode::stations) {
        return RunListing(options, search);
    }
    if (options.mode == CliOptions::Mode::find) return RunFind(options, search);
    LoadCoordinates(options, search);
    return RunQueries(options, search);
}
