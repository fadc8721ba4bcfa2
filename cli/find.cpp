// kelvaro-query --find: the finder's answer over the loaded table, written
// as --stations writes names.
#include "cli/find.h"

#include <cstdio>

#include "cli/output.h"
#include "cli/query_codec.h"
#include "search/pinyin/station_finder.h"

namespace {

// Converts the typed text to the data file's encoding, lets the finder search the table and prints
// each entry found. An unknown encoding or unconvertible text ends with status 2 before any
// search.
constexpr int kExitAnswered = 0;
constexpr int kExitUsage = 2;

}  // namespace

int RunFind(const CliOptions& options, const CRouteTable& table) {
    const CQueryCodec codec(options.raw, options.encoding, TerminalEncoding());
    CTextOutput out(stdout, options.raw, options.encoding);
    // Checked before either is used, so a wrong encoding name is reported as such.
    if (!codec.IsValid() || !out.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return kExitUsage;
    }
    std::string typed;
    if (!codec.ToData(options.findText, typed)) {
        std::fprintf(stderr, "kelvaro-query: TEXT \"%s\" cannot be converted %s\n", options.findText.c_str(),
                     codec.Describe().c_str());
        return kExitUsage;
    }
    CStationFinder finder;
    // The finder starts empty and must take in the table before Find.
    finder.CatchUp(table);
    for (const CString& entry : finder.Find(typed)) {
        out.WriteEscaped(entry);
        out.WritePlain("\n");
    }
    return kExitAnswered;
}
