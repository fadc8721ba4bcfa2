// The loose reach of a set of stations.
#include "search/plans/station_sets.h"

// Widens a set of stations by one leg, in either direction, for pruning the search. RoutesServing
// first flags the routes that touch the set, so each is swept once however many of its stations
// are members. The sweep then adds a range of positions per route to reached, which keeps what it
// already held.
void AddReachByOneLeg(const CRouteIndex& index, const CRouteShapes& shapes, const CStationSet& from, bool bForward,
                      CStationSet& reached) {
    const std::vector<char> routes = RoutesServing(index, from);
    for (int route = 0; route < static_cast<int>(routes.size()); ++route) {
        if (!routes[static_cast<std::size_t>(route)]) continue;
        const CRouteShapes::CShape& shape = shapes.Shape(route);
        const int* stops = index.StopsBegin(route);
        int first = 0, end = shape.nLength;
        if (shape.bOneWay && !shape.bLoop) {
            // Forward: after the first station of the set; backward: before
            // the last one.
            if (bForward) {
                while (first < end && !from.Has(stops[first])) ++first;
                // The first member itself is skipped, as a leg must move on: on A, B, C, D with B
                // in the set, C and D are added.
                ++first;
            } else {
                while (end > first && !from.Has(stops[end - 1])) --end;
                // Likewise backward, where the same route adds only A.
                --end;
            }
        }
        for (int i = first; i < end; ++i) reached.Add(stops[i]);
    }
}

std::vector<char> RoutesServing(const CRouteIndex& index, const CStationSet& stations) {
    std::vector<char> routes(static_cast<std::size_t>(index.GetRouteCount()), 0);
    for (int stop : stations.Members()) {
        for (const CRouteIndex::CServing* s = index.ServingBegin(stop); s != index.ServingEnd(stop); ++s) {
            routes[static_cast<std::size_t>(s->nRoute)] = 1;
        }
    }
    return routes;
}
