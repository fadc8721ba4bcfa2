// Fuzz target: any bytes as a data file. Each input is loaded three ways (in
// one read, in short reads, and with a read error part-way), and the table
// and the pickers are checked against the reading and splitting rules.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/core/mbcs.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool IsWhitespace(char byte) { return mbcs::IsWhitespaceByte(static_cast<unsigned char>(byte)); }

// Start offsets of the characters of a line, stepping by whole multibyte
// characters as every scan of the loader does.
std::vector<std::size_t> CharacterStarts(const std::string& line) {
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < line.size(); pos += mbcs::CharLength(line.data(), line.size(), pos)) {
        starts.push_back(pos);
    }
    return starts;
}

// The route a line makes, worked out another way than the loader does it:
// split the station part at every blank, drop the whitespace at the front of
// each piece, and keep the pieces that are left non-empty.
std::string ExpectedRoute(const std::string& line) {
    const std::vector<std::size_t> starts = CharacterStarts(line);
    std::vector<std::size_t> blanks;
    std::size_t stationEnd = 0;  // after the last character that is not whitespace
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t pos = starts[i];
        const std::size_t next = i + 1 < starts.size() ? starts[i + 1] : line.size();
        const bool single = next - pos == 1;
        if (single && line[pos] == ' ') blanks.push_back(pos);
        if (!(single && IsWhitespace(line[pos]))) stationEnd = next;
    }
    std::string route;
    std::size_t partStart = 0;
    if (!blanks.empty()) {
        route = line.substr(0, blanks.front());
        partStart = blanks.front();
    }
    std::vector<std::size_t> cuts;
    for (std::size_t blank : blanks) {
        if (blank >= partStart && blank < stationEnd) cuts.push_back(blank);
    }
    cuts.push_back(stationEnd);
    std::size_t pieceStart = partStart;
    for (std::size_t cut : cuts) {
        if (cut < pieceStart) continue;
        std::size_t first = pieceStart;
        while (first < cut && IsWhitespace(line[first])) ++first;
        if (first < cut) route += "|" + line.substr(first, cut - first);
        pieceStart = cut + 1;
    }
    return route;
}

void CheckPickers(CRecordingLoaderOwner& owner, const CRouteTable& table) {
    FUZZ_CHECK(owner.m_start.Entries() == owner.m_end.Entries(), "the two pickers differ");
    std::set<std::string> entries;
    for (const CString& entry : owner.m_start.Entries()) entries.insert(entry.Bytes());
    std::size_t stationCount = 0;
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo& route = *table.GetRoute(i);
        FUZZ_CHECK(entries.count("$" + route.m_strName.Bytes()) == 1, "route entry missing: " + DescribeRoute(route));
        for (int s = 0; s < route.m_arrStops.GetSize(); ++s) {
            ++stationCount;
            FUZZ_CHECK(owner.m_start.FindStringExact(0, route.m_arrStops.GetAt(s)) != CB_ERR,
                      "station not in the pickers: " + DescribeRoute(route));
        }
    }
    const std::size_t entryCount = owner.m_start.Entries().size();
    FUZZ_CHECK(entryCount >= static_cast<std::size_t>(table.GetRouteCount()) &&
                  entryCount <= table.GetRouteCount() + stationCount,
              "picker entry count out of range");
}

void CheckNames(const CRouteTable& table) {
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo& route = *table.GetRoute(i);
        FUZZ_CHECK(route.m_strName.Bytes().find('\0') == std::string::npos, "NUL in a route name");
        FUZZ_CHECK(route.m_strName.Find(' ') == -1, "blank in a route name");
        for (int s = 0; s < route.m_arrStops.GetSize(); ++s) {
            const CString& stop = route.m_arrStops.GetAt(s);
            FUZZ_CHECK(!stop.IsEmpty(), "empty station in " + DescribeRoute(route));
            FUZZ_CHECK(stop.Bytes().find('\0') == std::string::npos, "NUL in a station name");
            FUZZ_CHECK(stop.Find(' ') == -1, "blank in a station name: " + DescribeRoute(route));
            FUZZ_CHECK(!IsWhitespace(stop.Bytes().front()), "station starts with whitespace: " + DescribeRoute(route));
        }
    }
}

// Read sizes taken from the bytes themselves, so that each input brings its
// own pattern of short reads; 1 to 13 bytes, often across a CR LF.
std::vector<std::size_t> ShortReads(const std::string& bytes) {
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < bytes.size() && i < 16; ++i) {
        sizes.push_back(1 + static_cast<unsigned char>(bytes[i]) % 13);
    }
    return sizes;
}

std::size_t FailureOffset(const std::string& bytes) {
    std::size_t hash = 0;
    for (char byte : bytes) hash = hash * 131 + static_cast<unsigned char>(byte);
    return hash % (bytes.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    CRouteTable whole;
    CRecordingLoaderOwner wholeOwner(whole);
    LoadFromMemory({bytes, {}, memory_files::kNever}, wholeOwner);
    FUZZ_CHECK(wholeOwner.m_nFileErrorReports == 0 && wholeOwner.m_nOutOfMemoryReports == 0, "a clean load reported a failure");

    const std::vector<std::string> lines = DataFileLines(bytes);
    const std::vector<std::string> routes = DescribeRoutes(whole);
    FUZZ_CHECK(routes.size() == lines.size(),
              "route count " + std::to_string(routes.size()) + " for " + std::to_string(lines.size()) + " lines");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(routes[i] == ExpectedRoute(lines[i]), "line " + std::to_string(i) + " read as " + routes[i]);
    }
    CheckNames(whole);
    CheckPickers(wholeOwner, whole);

    CRouteTable pieces;
    CRecordingLoaderOwner piecesOwner(pieces);
    LoadFromMemory({bytes, ShortReads(bytes), memory_files::kNever}, piecesOwner);
    FUZZ_CHECK(DescribeRoutes(pieces) == routes, "short reads gave another table");
    FUZZ_CHECK(piecesOwner.m_start.Entries() == wholeOwner.m_start.Entries(), "short reads gave other picker entries");

    CRouteTable broken;
    CRecordingLoaderOwner brokenOwner(broken);
    LoadFromMemory({bytes, ShortReads(bytes), FailureOffset(bytes)}, brokenOwner);
    const std::vector<std::string> partial = DescribeRoutes(broken);
    FUZZ_CHECK(brokenOwner.m_nFileErrorReports <= 1, "a read error reported twice");
    FUZZ_CHECK(brokenOwner.m_nFileErrorReports == 1 || partial == routes, "no error reported, yet the table differs");
    FUZZ_CHECK(partial.size() <= routes.size() && std::equal(partial.begin(), partial.end(), routes.begin()),
              "a read error left routes that a clean load does not have");
    CheckPickers(brokenOwner, broken);
    return 0;
}
