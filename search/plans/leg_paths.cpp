// Sweeps along a route from the nearest occurrence of the boarding station:
// in one direction the nearest occurrence before a position gives it the
// fewest stops, so each way costs the route's length (a loop's, twice round).
// The legs into a station sweep against the riding direction from the
// nearest later occurrence of the alighting station, which holds the pair
// with the fewest stops for every boarding position; the best of those is
// the best of all pairs, so both sweeps find the same path.
#include "search/plans/leg_paths.h"

bool CLegPath::Before(const CLegPath& other) const {
    if (nStops != other.nStops) return nStops < other.nStops;
    if (nSeconds != other.nSeconds) return nSeconds < other.nSeconds;
    if (nFrom != other.nFrom) return nFrom < other.nFrom;
    if (nTo != other.nTo) return nTo < other.nTo;
    return bForward && !other.bForward;
}

CLegPaths::CLegPaths(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography,
                     int nStart, int nEnd)
    : m_index(index), m_shapes(shapes), m_geography(geography), m_nStart(nStart), m_nEnd(nEnd),
      m_best(static_cast<std::size_t>(index.GetStopCount())) {}

void CLegPaths::Consider(int nStation, const CLegPath& path) {
    CLegPath& best = m_best[static_cast<std::size_t>(nStation)];
    if (best.nStops < 0) m_touched.push_back(nStation);
    if (best.nStops < 0 || path.Before(best)) best = path;
}

// Positions are unrolled over the rounds (a loop is swept twice round); the
// seconds of an unrolled span are those of the list's span, plus a whole
// cycle for each wrap.
int CLegPaths::UnrolledLength(int nRoute) const {
    const CRouteShapes::CShape& shape = m_shapes.Shape(nRoute);
    return (shape.bLoop ? 2 : 1) * shape.nLength;
}

CLegPath CLegPaths::PathBetween(int nRoute, int nBoard, int nAlight, bool bForward) const {
    const CRouteShapes::CShape& shape = m_shapes.Shape(nRoute);
    const int length = shape.nLength;
    const std::int64_t cycle = shape.bLoop ? m_geography.SecondsTo(nRoute, length) : 0;
    const auto secondsTo = [&](int at) { return m_geography.SecondsTo(nRoute, at % length) + (at / length) * cycle; };
    CLegPath path;
    path.nStops = bForward ? nAlight - nBoard : nBoard - nAlight;
    path.nSeconds = bForward ? secondsTo(nAlight) - secondsTo(nBoard) : secondsTo(nBoard) - secondsTo(nAlight);
    path.nFrom = nBoard % length;
    path.nTo = nAlight % length;
    path.bForward = bForward;
    return path;
}

bool CLegPaths::IsEnd(int nStation) const { return nStation == m_nStart || nStation == m_nEnd; }

void CLegPaths::Sweep(int nRoute, int nStop, bool bForward) {
    const int* stops = m_index.StopsBegin(nRoute);
    const int length = m_shapes.Shape(nRoute).nLength;
    const int total = UnrolledLength(nRoute);
    int board = -1, lastEnd = -1;
    for (int step = 0; step < total; ++step) {
        const int at = bForward ? step : total - 1 - step;
        const int station = stops[at % length];
        if (station == nStop) {
            board = at;
        } else if (board >= 0) {
            CLegPath path = PathBetween(nRoute, board, at, bForward);
            path.bPassesEnds = lastEnd >= 0 && (bForward ? lastEnd > board : lastEnd < board);
            Consider(station, path);
        }
        if (IsEnd(station)) lastEnd = at;
    }
}

// Against the riding direction: the alighting occurrence is the nearest
// one after each boarding position.
void CLegPaths::SweepInto(int nRoute, int nStop, bool bForward) {
    const int* stops = m_index.StopsBegin(nRoute);
    const int length = m_shapes.Shape(nRoute).nLength;
    const int total = UnrolledLength(nRoute);
    int alight = -1, nextEnd = -1;
    for (int step = 0; step < total; ++step) {
        const int at = bForward ? total - 1 - step : step;
        const int station = stops[at % length];
        if (station == nStop) {
            alight = at;
        } else if (alight >= 0) {
            CLegPath path = PathBetween(nRoute, at, alight, bForward);
            path.bPassesEnds = nextEnd >= 0 && (bForward ? nextEnd < alight : nextEnd > alight);
            Consider(station, path);
        }
        if (IsEnd(station)) nextEnd = at;
    }
}

void CLegPaths::CollectInto(int nRoute, int nStop) {
    SweepInto(nRoute, nStop, true);
    if (!m_shapes.Shape(nRoute).bOneWay) SweepInto(nRoute, nStop, false);
}

void CLegPaths::Collect(int nRoute, int nStop) {
    Sweep(nRoute, nStop, true);
    if (!m_shapes.Shape(nRoute).bOneWay) Sweep(nRoute, nStop, false);
}

CLegPath CLegPaths::Find(int nRoute, int nFrom, int nTo) {
    CLegPath found;
    ForEach(nRoute, nFrom, [&](int station, const CLegPath& path) {
        if (station == nTo) found = path;
    });
    return found;
}

std::vector<int> CLegPaths::Stations(int nRoute, const CLegPath& path) const {
    const int* stops = m_index.StopsBegin(nRoute);
    const int length = m_shapes.Shape(nRoute).nLength;
    std::vector<int> stations;
    for (int n = 0, at = path.nFrom; n <= path.nStops; ++n) {
        stations.push_back(stops[at]);
        at = path.bForward ? (at + 1) % length : (at + length - 1) % length;
    }
    return stations;
}
