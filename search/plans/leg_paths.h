// The path of every leg a route offers from one station: for each station
// the route takes a rider to, the pair of positions with the fewest stops,
// then the fewest seconds, then the smallest boarding and alighting
// positions, riding forward before backward (positions in the station list,
// or in a loop's cycle). Whether the path passes one of two stations (the
// plan's start and end) between its ends is told with it.
#pragma once

#include <cstdint>
#include <vector>

#include "search/plans/plan_geography.h"
#include "search/plans/route_shapes.h"

struct CLegPath {
    int nStops = -1;   // -1: no leg
    std::int64_t nSeconds = 0;
    int nFrom = 0;     // positions
    int nTo = 0;
    bool bForward = true;
    bool bPassesEnds = false;

    bool Before(const CLegPath& other) const;
};

class CLegPaths {
public:
    CLegPaths(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography, int nStart,
              int nEnd);

    // Calls f(station, path) for every station the route takes a rider to
    // from nStop, each once with its path. f must not call ForEach itself.
    template <typename F>
    void ForEach(int nRoute, int nStop, F&& f) {
        Collect(nRoute, nStop);
        Report(f);
    }

    // Calls f(station, path) for every station from which the route takes a
    // rider to nStop, each once with the path ForEach would give from it.
    template <typename F>
    void ForEachInto(int nRoute, int nStop, F&& f) {
        CollectInto(nRoute, nStop);
        Report(f);
    }

    // The path from nFrom to nTo, or one with nStops -1.
    CLegPath Find(int nRoute, int nFrom, int nTo);
    // The stations the path passes in riding order, both ends included.
    std::vector<int> Stations(int nRoute, const CLegPath& path) const;

private:
    // Hands f the paths collected, then forgets them.
    template <typename F>
    void Report(F& f) {
        for (int station : m_touched) f(station, m_best[static_cast<std::size_t>(station)]);
        for (int station : m_touched) m_best[static_cast<std::size_t>(station)] = CLegPath();
        m_touched.clear();
    }
    void Collect(int nRoute, int nStop);
    void Sweep(int nRoute, int nStop, bool bForward);
    void CollectInto(int nRoute, int nStop);
    void SweepInto(int nRoute, int nStop, bool bForward);
    int UnrolledLength(int nRoute) const;
    CLegPath PathBetween(int nRoute, int nBoard, int nAlight, bool bForward) const;
    bool IsEnd(int nStation) const;
    void Consider(int nStation, const CLegPath& path);

    const CRouteIndex& m_index;
    const CRouteShapes& m_shapes;
    const CPlanGeography& m_geography;
    const int m_nStart;
    const int m_nEnd;
    std::vector<CLegPath> m_best;   // per station; no leg between calls
    std::vector<int> m_touched;
};
