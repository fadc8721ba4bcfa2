// The routes next to a set of routes.
#include "search/indexed/transfer_walks.h"

#include <algorithm>

namespace indexed_search {

namespace {

// The stations the routes serve, each once.
std::vector<int> DistinctStations(const CRouteIndex& index, const std::vector<int>& routes,
                                  std::vector<char>& stationSeen) {
    std::vector<int> stations;
    for (int route : routes) {
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            char& seen = stationSeen[static_cast<std::size_t>(*stop)];
            if (seen) continue;
            seen = 1;
            stations.push_back(*stop);
        }
    }
    return stations;
}

std::size_t ServingCount(const CRouteIndex& index, const std::vector<int>& stations) {
    std::size_t count = 0;
    for (int stop : stations) count += static_cast<std::size_t>(index.ServingEnd(stop) - index.ServingBegin(stop));
    return count;
}

}  // namespace

// Each station is looked at once, however many of the routes serve it: at a
// hub, the routes serving it are many and so are the routes stopping there.
CRouteSet RoutesMeeting(const CRouteIndex& index, const std::vector<int>& routes) {
    std::vector<char> stationSeen(static_cast<std::size_t>(index.GetStopCount()), 0);
    CRouteSet meeting(index.GetRouteCount());
    for (int stop : DistinctStations(index, routes, stationSeen)) {
        for (const CRouteIndex::CServing* s = index.ServingBegin(stop); s != index.ServingEnd(stop); ++s) {
            meeting.Add(s->nRoute);
        }
    }
    return meeting;
}

// Either each member's stations are looked up among the routes' stations,
// or the routes serving those stations among the members, whichever reads
// less: a set of thousands of routes may meet a list of a few.
std::vector<int> MembersMeeting(const CRouteIndex& index, const CRouteSet& set, const std::vector<int>& routes) {
    std::vector<char> stationOfRoutes(static_cast<std::size_t>(index.GetStopCount()), 0);
    const std::vector<int> stations = DistinctStations(index, routes, stationOfRoutes);
    if (ServingCount(index, stations) < StopCount(index, set.Routes())) {
        CRouteSet found(index.GetRouteCount());
        for (int stop : stations) {
            for (const CRouteIndex::CServing* s = index.ServingBegin(stop); s != index.ServingEnd(stop); ++s) {
                if (set.Holds(s->nRoute)) found.Add(s->nRoute);
            }
        }
        return found.Routes();
    }
    std::vector<int> meeting;
    for (int member : set.Routes()) {
        const bool bMeets = std::any_of(index.StopsBegin(member), index.StopsEnd(member), [&](int stop) {
            return stationOfRoutes[static_cast<std::size_t>(stop)] != 0;
        });
        if (bMeets) meeting.push_back(member);
    }
    return meeting;
}

}  // namespace indexed_search
