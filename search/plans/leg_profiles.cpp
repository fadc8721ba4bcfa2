// The legs of one route from or to one station.
#include "search/plans/leg_profiles.h"

CLegProfiles::CLegProfiles(const CRouteIndex& index, const CRouteShapes& shapes)
    : m_index(index), m_shapes(shapes), m_best(static_cast<std::size_t>(index.GetStopCount()), -1) {}

void CLegProfiles::FindPositions(int nRoute, int nStop) {
    m_positions.clear();
    const int* stops = m_index.StopsBegin(nRoute);
    const int length = m_shapes.Shape(nRoute).nLength;
    for (int i = 0; i < length; ++i) {
        if (stops[i] == nStop) m_positions.push_back(i);
    }
}

void CLegProfiles::Collect(int nRoute, int nStop, bool bFromStop) {
    FindPositions(nRoute, nStop);
    if (m_positions.empty()) return;
    const CRouteShapes::CShape& shape = m_shapes.Shape(nRoute);
    const int* stops = m_index.StopsBegin(nRoute);
    for (int j = 0; j < shape.nLength; ++j) {
        const int station = stops[j];
        if (station == nStop) continue;
        int fewest = -1;
        for (int i : m_positions) {
            const int count = bFromStop ? CRouteShapes::LegStops(shape, i, j) : CRouteShapes::LegStops(shape, j, i);
            if (count > 0 && (fewest < 0 || count < fewest)) fewest = count;
        }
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
