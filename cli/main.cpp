// kelvaro-query: loads a data file with the program's own loader and answers
// queries or shows how the file was read.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_owner.h"
#include "cli/dump.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/query.h"
#include "kelvaro_version.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

// The loader's texts are GBK and shown in the terminal's encoding; the path
// is written as it was given on the command line.
void ReportLoadFailure(const CCliLoaderOwner& owner, const CliOptions& options) {
    CTextOutput err(stderr, options.raw, "GBK");
    err.WritePlain("kelvaro-query: ");
    if (owner.m_bOutOfMemory) {
        err.Write(kOutOfMemoryText);
    } else {
        err.Write("无法读取数据文件“");
        err.WritePlain(options.dataFile.c_str());
        err.Write("”：");
        err.Write(DescribeFileErrorCause(owner.m_fileError).Bytes());
        err.Write("。");
    }
    err.WritePlain("\n");
}

int RunListing(const CliOptions& options, CCliLoaderOwner& owner) {
    CTextOutput out(stdout, options.raw, options.encoding);
    if (!out.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return kExitUsage;
    }
    if (options.mode == CliOptions::Mode::dump) {
        DumpRoutes(owner.m_table, out);
    } else {
        DumpStations(owner.m_table, out);
    }
    return kExitAnswered;
}

}  // namespace

int main(int argc, char** argv) {
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "kelvaro-query: %s\n%s", error.c_str(), kUsageText);
        return kExitUsage;
    }
    if (options.mode == CliOptions::Mode::help) {
        std::fputs(kUsageText, stdout);
        return kExitAnswered;
    }
    if (options.mode == CliOptions::Mode::version) {
        std::puts("kelvaro-query " KELVARO_VERSION);
        return kExitAnswered;
    }

    CCliLoaderOwner owner;
    LoadRouteFile(CString(options.dataFile), &owner);
    if (owner.m_bFileError || owner.m_bOutOfMemory) {
        ReportLoadFailure(owner, options);
        return kExitUnreadable;
    }
    if (options.mode == CliOptions::Mode::dump || options.mode == CliOptions::Mode::stations) {
        return RunListing(options, owner);
    }
    return RunQueries(options, owner);
}
