// The import from tables to text: line names, then writing.
#include "cli/gtfs/gtfs_import.h"

#include <unordered_map>
#include <unordered_set>

#include "cli/gtfs/feed_tables.h"
#include "cli/gtfs/route_lines.h"
#include "cli/gtfs/station_names.h"
#include "cli/gtfs/trip_sequences.h"

namespace {

// A line is named by route_short_name, else route_long_name, else
// route_id; lines that would share a name each get "_" and their route_id.
std::vector<std::string> LineNames(const CFeedTables& tables, const std::vector<CRouteLine>& lines) {
    std::vector<std::string> names;
    // Counts how many lines want each name. The suffixes have to wait for a second pass, because
    // the first of two equal names cannot yet know of the other.
    std::unordered_map<std::string, int> uses;
    for (const CRouteLine& line : lines) {
        const CFeedRoute& route = tables.routes[line.route];
        std::string name = NormalizeName(route.shortName);
        if (name.empty()) name = NormalizeName(route.longName);
        if (name.empty()) name = NormalizeName(route.id);
        ++uses[name];
        names.push_back(std::move(name));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Two lines called "1" with ids A and B become "1_A" and "1_B"; a name used once stays as
        // it is.
        if (uses[names[i]] > 1) names[i] += "_" + NormalizeName(tables.routes[lines[i].route].id);
    }
    return names;
}

}  // namespace

// Reads the tables first, since the trip sequences, station names and lines are all derived from
// them, then writes one text line per route line: its name, then its stations, separated by
// spaces.
CImportSummary ImportGtfsFeed(CFeedSource& feed, const EncodeFunction& encode, std::string& output) {
    CFeedTables tables;
    ReadFeedTables(feed, tables);
    CTripSequences sequences;
    ReadTripSequences(feed, tables, PlacesOfStops(tables), sequences);
    const CStationNames stations = NameStations(tables, sequences.placeNamed);
    const std::vector<CRouteLine> lines = BuildRouteLines(tables, sequences);
    const std::vector<std::string> lineNames = LineNames(tables, lines);

    CImportSummary summary;
    summary.routesWritten = static_cast<long>(lines.size());
    // Routes without a line: 30 routes and 27 lines give 3 skipped.
    summary.routesSkipped = static_cast<long>(tables.routes.size() - lines.size());
    summary.namesSplit = stations.namesSplit;
    summary.unknownStopRows = sequences.unknownStopRows;
    summary.stopTimesRows = sequences.rows;

    // Each station is encoded once, on its first use, and reused after that. This also keeps its
    // replaced characters from being counted again at every stop, and stations on no line are not
    // encoded at all.
    std::vector<std::string> encodedStations(stations.names.size());
    std::vector<bool> encoded(stations.names.size(), false);
    std::unordered_set<std::string> written;
    output.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        output += EncodeName(lineNames[i], encode, summary.charactersReplaced);
        for (const std::uint32_t place : lines[i].places) {
            // Several places can share one station, so the cache is kept by station and not by
            // place.
            const std::uint32_t station = stations.stationOfPlace[place];
            if (!encoded[station]) {
                encodedStations[station] = EncodeName(stations.names[station], encode, summary.charactersReplaced);
                encoded[station] = true;
                written.insert(encodedStations[station]);
            }
            output += ' ';
            output += encodedStations[station];
        }
        output += "\r\n";
    }
    // Counts distinct encoded names, so two stations whose names become the same bytes count as
    // one.
    summary.stations = static_cast<long>(written.size());
    return summary;
}
