// The small tables of a feed as the rules need them: stops, routes and
// trips, each in file order. stop_times.txt, the large one, is streamed
// elsewhere (trip_sequences.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/gtfs/csv_reader.h"
#include "import/gtfs/feed_source.h"
#include "import/gtfs/id_table.h"
#include "import/gtfs/table_header.h"

struct CFeedStop {
    std::string name;    // stop_name as written
    std::string parent;  // parent_station as written
    double latitude = 0;
    double longitude = 0;
    bool located = false;  // both coordinates are valid numbers in range
};

struct CFeedRoute {
    std::string id;
    std::string shortName;
    std::string longName;
};

struct CFeedTables {
    CIdTable stopIds;              // stop number = order in stops.txt (first row of an id)
    std::vector<CFeedStop> stops;  // by stop number
    std::vector<CFeedRoute> routes;                       // routes.txt order, first row of each route_id
    CIdTable tripIds;                                     // trip number = order in trips.txt
    CIdTable tripRouteIds;                                // route_id values named by trips
    std::vector<std::vector<std::uint32_t>> tripsOfRoute;  // by tripRouteIds number, trips.txt order
};

// A table the feed must have, opened with its header row read. Throws
// CGtfsError when the feed lacks it.
class CRequiredTable {
public:
    CRequiredTable(CFeedSource& feed, const char* name);
    CCsvReader& Rows() { return m_reader; }
    const CTableHeader& Header() const { return m_header; }

private:
    std::unique_ptr<CTableStream> m_stream;
    CCsvReader m_reader;
    CTableHeader m_header;
};

// Reads stops.txt, routes.txt and trips.txt. Throws CGtfsError.
void ReadFeedTables(CFeedSource& feed, CFeedTables& tables);
