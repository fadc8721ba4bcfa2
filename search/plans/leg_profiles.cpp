// The legs of one route from or to one station.
#include "search/plans/leg_profiles.h"

CLegProfiles::CLegProfiles(const CRouteIndex& index, const CRouteShapes& shapes)
    : m_index(index), m_shapes(shapes), m_best(static_cast<std::size_t>(index.GetStopCount()), -1) {}

// A sweep each way rather than every position against every occurrence, so
// a route that stops at one station thousands of times costs its length.
// On a loop the sweeps go round twice, so the positions before the first
// occurrence see the last one.
void CLegProfiles::FindNearest(int nRoute, int nStop) {
    const int* stops = m_index.StopsBegin(nRoute);
    const CRouteShapes::CShape& shape = m_shapes.Shape(nRoute);
    const int length = shape.nLength;
    const int rounds = shape.bLoop ? 2 : 1;
    m_before.assign(static_cast<std::size_t>(length), -1);
    m_after.assign(static_cast<std::size_t>(length), -1);
    m_bFound = false;
    for (int at = 0, last = -1; at < rounds * length; ++at) {
        const int j = at % length;
        if (stops[j] == nStop) {
            last = at;
            m_bFound = true;
        } else if (last >= 0) {
            m_before[static_cast<std::size_t>(j)] = at - last;
        }
    }
    for (int at = rounds * length - 1, next = -1; at >= 0; --at) {
        const int j = at % length;
        if (stops[j] == nStop) {
            next = at;
        } else if (next >= 0) {
            m_after[static_cast<std::size_t>(j)] = next - at;
        }
    }
}

void CLegProfiles::Collect(int nRoute, int nStop, bool bFromStop) {
    FindNearest(nRoute, nStop);
    if (!m_bFound) return;
    const CRouteShapes::CShape& shape = m_shapes.Shape(nRoute);
    const int* stops = m_index.StopsBegin(nRoute);
    // Riding from the stop forward reaches j from the nearest occurrence
    // before it; riding to the stop forward, from j to the nearest after.
    const std::vector<int>& forward = bFromStop ? m_before : m_after;
    const std::vector<int>& backward = bFromStop ? m_after : m_before;
    for (int j = 0; j < shape.nLength; ++j) {
        const int station = stops[j];
        if (station == nStop) continue;
        int fewest = forward[static_cast<std::size_t>(j)];
        const int back = backward[static_cast<std::size_t>(j)];
        if (!shape.bOneWay && back > 0 && (fewest < 0 || back < fewest)) fewest = back;
        if (fewest < 0) continue;
        int& best = m_best[static_cast<std::size_t>(station)];
        if (best < 0) m_touched.push_back(station);
        if (best < 0 || fewest < best) best = fewest;
    }
}

int CLegProfiles::Stops(int nRoute, int nFrom, int nTo) {
    int found = -1;
    ForEach(nRoute, nFrom, true, [&](int station, int stops) {
        if (station == nTo) found = stops;
    });
    return found;
}
