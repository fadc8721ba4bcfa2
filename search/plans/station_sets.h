// Sets of stations for leaving out work that cannot lead to a plan: the
// stations a rider can reach from a set with one more leg, or from which one
// more leg reaches it. The reach is taken loosely, route by route, as a
// superset (a one-way route from its first station in the set on, any other
// route whole), so it costs one pass over the routes the set touches.
#pragma once

#include <vector>

#include "search/plans/route_shapes.h"

class CStationSet {
public:
    explicit CStationSet(int nStops) : m_in(static_cast<std::size_t>(nStops), 0) {}

    bool Has(int nStop) const { return m_in[static_cast<std::size_t>(nStop)] != 0; }
    void Add(int nStop) {
        char& in = m_in[static_cast<std::size_t>(nStop)];
        if (!in) m_members.push_back(nStop);
        in = 1;
    }
    const std::vector<int>& Members() const { return m_members; }

private:
    std::vector<char> m_in;
    std::vector<int> m_members;
};

// Adds to reached every station that one leg takes a rider to from a station
// of from (bForward), or from which one leg takes a rider into from.
void AddReachByOneLeg(const CRouteIndex& index, const CRouteShapes& shapes, const CStationSet& from, bool bForward,
                      CStationSet& reached);

// Flags, by route, the routes serving a station of the set.
std::vector<char> RoutesServing(const CRouteIndex& index, const CStationSet& stations);
