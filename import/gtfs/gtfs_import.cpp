// The import from tables to text: line names, then writing.
#include "import/gtfs/gtfs_import.h"

#include "import/common/coordinates_output.h"
#include "import/common/data_file_writer.h"
#include "import/common/line_names.h"
#include "import/gtfs/feed_tables.h"
#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/route_lines.h"
#include "import/gtfs/station_names.h"
#include "import/gtfs/trip_sequences.h"

namespace {

// A line is named by route_short_name, else route_long_name, else
// route_id; lines that would share a name each get "_" and their route_id.
std::vector<std::string> LineNames(const CFeedTables& tables, const std::vector<CRouteLine>& lines) {
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> routeIds;
    // One name and one id go in for each line, at the same index, because MakeLineNamesDistinct
    // takes the two lists together and the caller reads name i as that of line i.
    for (const CRouteLine& line : lines) {
        const CFeedRoute& route = tables.routes[line.route];
        std::string name = NormalizeName(route.shortName);
        // Emptiness is tested after NormalizeName, not on the raw field, so a name that normalizes
        // to nothing also falls through to the next choice.
        if (name.empty()) name = NormalizeName(route.longName);
        if (name.empty()) name = NormalizeName(route.id);
        names.push_back(std::move(name));
        routeIds.push_back(NormalizeName(route.id));
    }
    MakeLineNamesDistinct(names, routeIds);
    return names;
}

}  // namespace

CImportSummary ImportGtfsFeed(CFeedSource& feed, const EncodeFunction& encode, std::string& output,
                              std::string* coordinates) {
    CFeedTables tables;
    // The tables come first because each stop_times row is looked up in their stops and trips.
    // Station names wait for those rows, which mark the places that need one.
    ReadFeedTables(feed, tables);
    CTripSequences sequences;
    const std::vector<std::uint32_t> placeOfStop = PlacesOfStops(tables);
    ReadTripSequences(feed, tables, placeOfStop, sequences);
    const CStationNames stations = NameStations(tables, sequences.placeNamed, placeOfStop);
    const std::vector<CRouteLine> lines = BuildRouteLines(tables, sequences);
    // Thrown before output or coordinates is touched, so the caller's strings keep what they held.
    if (lines.empty()) throw CGtfsError(CGtfsError::noLines, std::string());
    const std::vector<std::string> lineNames = LineNames(tables, lines);

    CImportSummary summary;
    summary.routesWritten = static_cast<long>(lines.size());
    // BuildRouteLines gives at most one line per route, so this cannot go below zero: 10 routes
    // and 7 lines give 3 skipped.
    summary.routesSkipped = static_cast<long>(tables.routes.size() - lines.size());
    summary.namesSplit = stations.namesSplit;
    // Both counts come from the first reading of stop_times; a shuffled table's further readings
    // count into a throwaway object, so no row is counted twice.
    summary.unknownStopRows = sequences.unknownStopRows;
    summary.stopTimesRows = sequences.rows;

    std::vector<CDataFileLine> fileLines(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fileLines[i].name = lineNames[i];
        // A place on a line comes from a row that also marked it in placeNamed, so it has a
        // station number here, not kNoStation.
        for (const std::uint32_t place : lines[i].places) fileLines[i].stations.push_back(stations.stationOfPlace[place]);
    }
    CDataFileStations fileStations;
    const CDataFileCounts counts = WriteDataFile(fileLines, stations.names, encode, output, &fileStations);
    // WriteDataFile fills fileStations, so the coordinates can only be made after it.
    if (coordinates != nullptr) *coordinates = CoordinatesOfImport(stations.locatedPlaces, fileStations);
    summary.stations = counts.stations;
    summary.charactersReplaced = counts.charactersReplaced;
    return summary;
}
