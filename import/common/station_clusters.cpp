// Clustering places of one name by distance.
#include "import/common/station_clusters.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double kSameStationMetres = 500.0;

bool Near(const CNamedPlace& a, const CNamedPlace& b) {
    if (!a.located || !b.located) return true;
    return DistanceInMetres(a.latitude, a.longitude, b.latitude, b.longitude) <= kSameStationMetres;
}

// The rule compares a place with the first place of every cluster of its
// name, which is quadratic in the clusters of one name (a city's hundreds of
// 临时站, a country's thousands of Main_St). The clusters are found instead
// through cells of a grid in space: a point on the sphere becomes x, y, z in
// metres, and two points within 500 m along the sphere are within 500 m in a
// straight line, so in the same or a neighbouring cell of 520 m (the 20 m
// cover the rounding of the distance). Being space, not latitude and
// longitude, the grid has no seam at ±180° and no poles. A place outside the
// valid range is left out of the grid and tried against every place, as
// before, since its distance is not that of any point.
constexpr double kCellMetres = 520.0;
// Up to this many clusters of a name, comparing with each is quicker than
// looking in 27 cells.
constexpr std::size_t kFewClusters = 8;

struct CCell {
    std::uint32_t group;
    std::int32_t x, y, z;
    bool operator==(const CCell& other) const {
        return group == other.group && x == other.x && y == other.y && z == other.z;
    }
};

struct CCellHash {
    std::size_t operator()(const CCell& cell) const {
        std::uint64_t h = cell.group;
        for (std::int32_t axis : {cell.x, cell.y, cell.z}) h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(axis);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

bool OnGrid(const CNamedPlace& place) {
    return place.located && IsValidLocation(place.latitude, place.longitude);
}

CCell CellOf(std::uint32_t group, const CNamedPlace& place) {
    const CSpacePoint point = PointInSpace(place.latitude, place.longitude);
    auto index = [](double metres) { return static_cast<std::int32_t>(std::floor(metres / kCellMetres)); };
    return {group, index(point.x), index(point.y), index(point.z)};
}

// The clusters of one name: each cluster's first place and station, and the
// clusters whose first place is off the grid (unlocated or out of range),
// which every place is tried against.
struct CNameGroup {
    std::uint32_t index = 0;
    std::vector<std::uint32_t> clusterFirstPlace;
    std::vector<std::uint32_t> clusterStation;
    std::vector<std::uint32_t> offGridClusters;
};

class CClusterGrid {
public:
    explicit CClusterGrid(const std::vector<CNamedPlace>& places) : m_places(places) {}

    // The first cluster of the group, in order of creation, that the place
    // joins; the group's cluster count when it joins none.
    std::size_t FirstNearCluster(const CNameGroup& group, std::uint32_t place) const {
        const CNamedPlace& candidate = m_places[place];
        const std::size_t none = group.clusterFirstPlace.size();
        if (!OnGrid(candidate) || none <= kFewClusters) {
            for (std::size_t cluster = 0; cluster < none; ++cluster) {
                if (Near(candidate, m_places[group.clusterFirstPlace[cluster]])) return cluster;
            }
            return none;
        }
        std::size_t best = none;
        if (!group.offGridClusters.empty()) best = FirstNearIn(group, place, group.offGridClusters, best);
        const CCell centre = CellOf(group.index, candidate);
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dz = -1; dz <= 1; ++dz) {
                    const auto cell = m_cells.find({group.index, centre.x + dx, centre.y + dy, centre.z + dz});
                    if (cell != m_cells.end()) best = FirstNearIn(group, place, cell->second, best);
                }
            }
        }
        return best;
    }

    // Called for each new cluster; a name's clusters go into the grid once
    // there are more than a few of them.
    void Add(CNameGroup& group) {
        const std::size_t count = group.clusterFirstPlace.size();
        if (count <= kFewClusters) return;
        for (std::size_t cluster = count == kFewClusters + 1 ? 0 : count - 1; cluster < count; ++cluster) {
            const CNamedPlace& first = m_places[group.clusterFirstPlace[cluster]];
            if (OnGrid(first)) {
                m_cells[CellOf(group.index, first)].push_back(static_cast<std::uint32_t>(cluster));
            } else {
                group.offGridClusters.push_back(static_cast<std::uint32_t>(cluster));
            }
        }
    }

private:
    // The first of clusters (in increasing order) below best that the place
    // joins, else best.
    std::size_t FirstNearIn(const CNameGroup& group, std::uint32_t place, const std::vector<std::uint32_t>& clusters,
                            std::size_t best) const {
        for (const std::uint32_t cluster : clusters) {
            if (cluster >= best) break;
            if (Near(m_places[place], m_places[group.clusterFirstPlace[cluster]])) return cluster;
        }
        return best;
    }

    const std::vector<CNamedPlace>& m_places;
    std::unordered_map<CCell, std::vector<std::uint32_t>, CCellHash> m_cells;
};

}  // namespace

bool ParseCoordinate(std::string_view text, double limit, double& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) <= limit;
}

CStationClusters ClusterPlaces(const std::vector<CNamedPlace>& places) {
    CStationClusters result;
    result.stationOfPlace.reserve(places.size());
    std::unordered_map<std::string, CNameGroup> groups;
    CClusterGrid grid(places);
    for (std::uint32_t place = 0; place < places.size(); ++place) {
        const std::string& name = places[place].name;
        const auto [entry, added] = groups.try_emplace(name);
        CNameGroup& group = entry->second;
        if (added) group.index = static_cast<std::uint32_t>(groups.size() - 1);
        const std::size_t cluster = grid.FirstNearCluster(group, place);
        if (cluster == group.clusterFirstPlace.size()) {
            if (cluster == 1) ++result.namesSplit;
            group.clusterFirstPlace.push_back(place);
            group.clusterStation.push_back(static_cast<std::uint32_t>(result.names.size()));
            result.names.push_back(cluster == 0 ? name : name + "_" + std::to_string(cluster + 1));
            grid.Add(group);
        }
        result.stationOfPlace.push_back(group.clusterStation[cluster]);
        if (OnGrid(places[place])) {
            result.locatedPlaces.push_back(
                {group.clusterStation[cluster], places[place].latitude, places[place].longitude});
        }
    }
    return result;
}
