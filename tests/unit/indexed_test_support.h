// Helpers of the indexed engine's tests: a search host that records what the
// search asks of it, seeded random route tables with every awkward feature a
// table can have, and the query texts that go with them.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "route/route_table.h"
#include "search/common/search_kinds.h"

class RecordingSearchHost : public CSearchHost {
public:
    explicit RecordingSearchHost(int nLimit = 2) : m_nLimit(nLimit) {}

    int SearchTransferLimit() const override { return m_nLimit; }
    bool SearchObtainWorkingList(std::vector<int>& list, int nCapacity) override;
    void SearchReportOutOfMemory() override { ++m_nOutOfMemoryReports; }

    int m_nLimit;
    // The request (counted from 0) that is refused; -1 refuses none.
    int m_nRefuseRequest = -1;
    std::vector<int> m_requestedCapacities;
    int m_nOutOfMemoryReports = 0;
};

// What a table offers to name in queries.
struct RandomNames {
    std::vector<std::string> stops;
    std::vector<std::string> routes;
};

// Appends nRoutes random routes: names repeated, empty, with "$" in them;
// stations shared, repeated within a route, differing only in letter case
// or by a trailing blank; routes with no station or one. With bEmptyStops,
// some stations have the empty name, which no loaded file holds but a
// table may.
void AddRandomRoutes(CRouteTable& table, std::mt19937& rng, int nRoutes, bool bEmptyStops);
const RandomNames& RandomNetworkNames();

// The station texts and route texts queries use on such tables: every name,
// names no route bears, the empty text, repeated and missing markers.
std::vector<std::string> StationQueryTexts();
std::vector<std::string> RouteQueryTexts();
