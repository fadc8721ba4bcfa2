// Reading stops.txt, routes.txt and trips.txt. An id met twice keeps its
// first row: ids name one stop, one route and one trip each.
#include "import/gtfs/feed_tables.h"

#include "import/common/station_clusters.h"
#include "import/gtfs/gtfs_error.h"

namespace {

// Reads three tables row by row into CFeedTables, looking up the columns in the header once before
// each loop. CIdTable turns ids into numbers, and the vectors for stops and for trips by route are
// indexed by those numbers, so each must grow exactly when Add reports a new id. CRequiredTable
// opens each table and takes its header row first.
std::string Optional(const CCsvReader& reader, std::size_t column) {
    return column == CTableHeader::kAbsent ? std::string() : std::string(reader.Field(column));
}

void ReadStops(CFeedSource& feed, CFeedTables& tables) {
    CRequiredTable table(feed, "stops.txt");
    CCsvReader& reader = table.Rows();
    const CTableHeader& header = table.Header();
    const std::size_t idColumn = header.Require("stop_id");
    const std::size_t nameColumn = header.Find("stop_name");
    const std::size_t latColumn = header.Find("stop_lat");
    const std::size_t lonColumn = header.Find("stop_lon");
    const std::size_t parentColumn = header.Find("parent_station");
    while (reader.ReadRow()) {
        bool isNew = false;
        tables.stopIds.Add(reader.Field(idColumn), isNew);
        // Skipping repeats keeps stops in step with stopIds: the ids A, B, A give the numbers 0,
        // 1, 0 and two stops.
        if (!isNew) continue;
        CFeedStop stop;
        stop.name = Optional(reader, nameColumn);
        stop.parent = Optional(reader, parentColumn);
        // The checks stop at the first failure, so a good latitude may remain beside a bad
        // longitude; the coordinates mean something only when located is true.
        stop.located = latColumn != CTableHeader::kAbsent && lonColumn != CTableHeader::kAbsent &&
                       ParseCoordinate(reader.Field(latColumn), 90, stop.latitude) &&
                       ParseCoordinate(reader.Field(lonColumn), 180, stop.longitude);
        tables.stops.push_back(std::move(stop));
    }
}

void ReadRoutes(CFeedSource& feed, CFeedTables& tables) {
    CRequiredTable table(feed, "routes.txt");
    CCsvReader& reader = table.Rows();
    const CTableHeader& header = table.Header();
    const std::size_t idColumn = header.Require("route_id");
    const std::size_t shortColumn = header.Find("route_short_name");
    const std::size_t longColumn = header.Find("route_long_name");
    // Serves only to spot repeats and is dropped afterwards. Its numbers follow routes.txt,
    // whereas tripRouteIds counts routes as trips first name them, so the two must not be mixed.
    CIdTable routeIds;
    while (reader.ReadRow()) {
        bool isNew = false;
        routeIds.Add(reader.Field(idColumn), isNew);
        if (!isNew) continue;
        tables.routes.push_back(
            {std::string(reader.Field(idColumn)), Optional(reader, shortColumn), Optional(reader, longColumn)});
    }
}

void ReadTrips(CFeedSource& feed, CFeedTables& tables) {
    CRequiredTable table(feed, "trips.txt");
    CCsvReader& reader = table.Rows();
    const CTableHeader& header = table.Header();
    const std::size_t routeColumn = header.Require("route_id");
    const std::size_t tripColumn = header.Require("trip_id");
    while (reader.ReadRow()) {
        bool isNewTrip = false;
        const std::uint32_t trip = tables.tripIds.Add(reader.Field(tripColumn), isNewTrip);
        // Tested before the route is added, so a repeated trip can neither join a second route nor
        // register one.
        if (!isNewTrip) continue;
        bool isNewRoute = false;
        const std::uint32_t route = tables.tripRouteIds.Add(reader.Field(routeColumn), isNewRoute);
        // Makes room for the new route's number before it is used as an index. Trips 0, 1, 2 on
        // routes R5, R7, R5 give the lists {0, 2} and {1}.
        if (isNewRoute) tables.tripsOfRoute.emplace_back();
        tables.tripsOfRoute[route].push_back(trip);
    }
}

}  // namespace

namespace {

std::unique_ptr<CTableStream> OpenRequiredTable(CFeedSource& feed, const char* name) {
    auto stream = feed.OpenTable(name);
    if (!stream) throw CGtfsError(CGtfsError::missingTable, name);
    return stream;
}

}  // namespace

// Members are built in the order they are declared: the reader needs the open stream, and the
// header needs the reader.
CRequiredTable::CRequiredTable(CFeedSource& feed, const char* name)
    : m_stream(OpenRequiredTable(feed, name)), m_reader(*m_stream, name), m_header(m_reader) {}

void ReadFeedTables(CFeedSource& feed, CFeedTables& tables) {
    ReadStops(feed, tables);
    ReadRoutes(feed, tables);
    ReadTrips(feed, tables);
}
