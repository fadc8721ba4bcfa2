// The legs a route offers from or to one station: every other station of the
// route with the fewest stops between them, by the rules of its shape
// (route_shapes.h). Scratch of the size of the station count is kept
// between calls, so a call costs the length of the route.
#pragma once

#include <vector>

#include "search/plans/route_shapes.h"

class CLegProfiles {
public:
    CLegProfiles(const CRouteIndex& index, const CRouteShapes& shapes);

    // bFromStop: calls f(station, stops) for every station the route takes
    // a rider to from nStop; otherwise for every station from which it takes
    // a rider to nStop. Each station once, with the fewest stops. f must not
    // call ForEach itself.
    template <typename F>
    void ForEach(int nRoute, int nStop, bool bFromStop, F&& f) {
        Collect(nRoute, nStop, bFromStop);
        for (int station : m_touched) f(station, m_best[static_cast<std::size_t>(station)]);
        for (int station : m_touched) m_best[static_cast<std::size_t>(station)] = -1;
        m_touched.clear();
    }

    // The stops of a leg from nFrom to nTo on the route, or -1.
    int Stops(int nRoute, int nFrom, int nTo);

private:
    // For every position of the route, how many stops back to the nearest
    // occurrence of nStop and on to the nearest (round a loop), or -1.
    void FindNearest(int nRoute, int nStop);
    void Collect(int nRoute, int nStop, bool bFromStop);

    const CRouteIndex& m_index;
    const CRouteShapes& m_shapes;
    std::vector<int> m_best;   // per station; -1 between calls
    std::vector<int> m_touched;
    std::vector<int> m_before;
    std::vector<int> m_after;
    bool m_bFound = false;
};
