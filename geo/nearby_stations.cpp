// The grid is a sorted array of (cell, station) rather than a hash map of
// lists: one allocation, and the stations of a cell are one binary search
// away. Cells are cut in space (PointInSpace) and are 1 m wider than the
// distance, which covers the halves that round down to it; a straight line
// is never longer than the arc, so a station's neighbours lie in its own
// cell or one of the 26 around it.
#include "geo/nearby_stations.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "geo/great_circle.h"

namespace {

// The constructor does all the searching, and the object afterwards only hands out ranges of the
// result. SortedCells orders the located stations by cell; the constructor then looks up the 27
// cells around each station, measures the candidates and appends those near enough to m_nearby,
// while m_first records where each station's run starts. The sorted entries and the lookups must
// use the same cell width, or their cell numbers would not match.
struct CCell {
    std::int32_t x, y, z;
    bool operator<(const CCell& other) const {
        return std::tie(x, y, z) < std::tie(other.x, other.y, other.z);
    }
};

struct CCellEntry {
    CCell cell;
    std::uint32_t station;
};

CCell CellOf(const CGeoPoint& point, double cellMetres) {
    const CSpacePoint space = PointInSpace(point.latitude, point.longitude);
    // floor, not a bare cast, which would round towards zero and make the cells at 0 twice as
    // wide. With 501 m cells, -200 m falls in cell -1 and 200 m in cell 0. The narrowest cell is 2
    // m, so an index stays within about 3.2 million either way and fits 32 bits.
    auto index = [cellMetres](double metres) { return static_cast<std::int32_t>(std::floor(metres / cellMetres)); };
    return {index(space.x), index(space.y), index(space.z)};
}

bool Located(const std::optional<CGeoPoint>& location) {
    return location && IsValidLocation(location->latitude, location->longitude);
}

std::vector<CCellEntry> SortedCells(const std::vector<std::optional<CGeoPoint>>& locationOfStation, double cellMetres) {
    std::vector<CCellEntry> cells;
    for (std::uint32_t station = 0; station < locationOfStation.size(); ++station) {
        if (Located(locationOfStation[station])) cells.push_back({CellOf(*locationOfStation[station], cellMetres), station});
    }
    // The lookups by equal_range need the cell order; the station number only settles the order
    // within a cell.
    std::sort(cells.begin(), cells.end(), [](const CCellEntry& a, const CCellEntry& b) {
        return a.cell < b.cell || (!(b.cell < a.cell) && a.station < b.station);
    });
    return cells;
}

}  // namespace

CNearbyStations::CNearbyStations(const std::vector<std::optional<CGeoPoint>>& locationOfStation, int withinMetres)
    : m_withinMetres(std::clamp(withinMetres, 0, kMaxWalkMetres)) {
    // One entry more than there are stations, so that the last station also has an end at s + 1.
    // With a distance of 0 the zeros stay and each range is empty.
    m_first.assign(locationOfStation.size() + 1, 0);
    if (m_withinMetres == 0) return;
    // For 500 m the cells are 501 m wide: a pair 500.4 m apart still rounds to 500, and its cells
    // differ by at most one along each axis.
    const double cellMetres = m_withinMetres + 1.0;
    const std::vector<CCellEntry> cells = SortedCells(locationOfStation, cellMetres);
    auto cellOrder = [](const CCellEntry& a, const CCellEntry& b) { return a.cell < b.cell; };
    for (std::uint32_t station = 0; station < locationOfStation.size(); ++station) {
        // Set before the skip below, so that a station without a location gets an empty range.
        m_first[station] = static_cast<std::uint32_t>(m_nearby.size());
        if (!Located(locationOfStation[station])) continue;
        const CGeoPoint& here = *locationOfStation[station];
        const CCell centre = CellOf(here, cellMetres);
        // An index, not an iterator, because push_back may move the array.
        const std::size_t found = m_nearby.size();
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dz = -1; dz <= 1; ++dz) {
                    // The station number here is a filler; cellOrder compares cells only.
                    const CCellEntry key{{centre.x + dx, centre.y + dy, centre.z + dz}, 0};
                    const auto [first, last] = std::equal_range(cells.begin(), cells.end(), key, cellOrder);
                    for (auto entry = first; entry != last; ++entry) {
                        if (entry->station == station) continue;
                        const CGeoPoint& there = *locationOfStation[entry->station];
                        const std::int64_t metres =
                            WholeMetresBetween(here.latitude, here.longitude, there.latitude, there.longitude);
                        // The rounded distance decides: with a limit of 500, 500.49 m counts as
                        // 500 and is kept, 500.5 m becomes 501 and is dropped.
                        if (metres <= m_withinMetres) {
                            m_nearby.push_back({entry->station, static_cast<std::uint32_t>(metres)});
                        }
                    }
                }
            }
        }
        // Matches arrive cell by cell, so this station's own run is put into station order;
        // earlier runs are left alone.
        std::sort(m_nearby.begin() + static_cast<std::ptrdiff_t>(found), m_nearby.end(),
                  [](const CNearbyStation& a, const CNearbyStation& b) { return a.station < b.station; });
    }
    m_first[locationOfStation.size()] = static_cast<std::uint32_t>(m_nearby.size());
    m_nearby.shrink_to_fit();
}

const CNearbyStation* CNearbyStations::begin(std::uint32_t station) const {
    // A default-made object has an empty m_first and gives null here; end makes the same test, so
    // the two still form an empty range.
    if (station + 1 >= m_first.size()) return nullptr;
    return m_nearby.data() + m_first[station];
}

const CNearbyStation* CNearbyStations::end(std::uint32_t station) const {
    if (station + 1 >= m_first.size()) return nullptr;
    return m_nearby.data() + m_first[station + 1];
}
