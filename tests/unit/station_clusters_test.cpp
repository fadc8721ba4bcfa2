// The same-name rule's clusters as found through the grid, against the rule
// as written: every place compared with the first place of every cluster of
// its name, in order of creation.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/common/station_clusters.h"

namespace {

// The rule read literally, quadratic in the clusters of one name.
CStationClusters ClusterByLinearScan(const std::vector<CNamedPlace>& places) {
    // A missing location on either side counts as near, so distance matters only between two
    // located places; exactly 500 m still counts as near.
    auto near = [](const CNamedPlace& a, const CNamedPlace& b) {
        return !a.located || !b.located || DistanceInMetres(a.latitude, a.longitude, b.latitude, b.longitude) <= 500.0;
    };
    CStationClusters result;
    // The position in a name's vector is its cluster number within that name, while the station is
    // an index into result.names, shared by all names.
    std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint32_t>>> clusters;  // first place, station
    for (std::uint32_t place = 0; place < places.size(); ++place) {
        auto& ofName = clusters[places[place].name];
        // Only the first place of each cluster is compared, so membership does not chain: a place
        // near a later member but over 500 m from the first one stays out. The scan stops at the
        // lowest cluster that fits.
        std::size_t cluster = 0;
        while (cluster < ofName.size() && !near(places[place], places[ofName[cluster].first])) ++cluster;
        if (cluster == ofName.size()) {
            // True only when a name gets its second cluster, so a name with three or more still
            // counts once.
            if (cluster == 1) ++result.namesSplit;
            // The station number must be taken before the name is appended below, so that it is
            // the index the new name will get.
            ofName.emplace_back(place, static_cast<std::uint32_t>(result.names.size()));
            const std::string& name = places[place].name;
            // The first cluster keeps the bare name and later ones count from 2: M, M_2, M_3.
            result.names.push_back(cluster == 0 ? name : name + "_" + std::to_string(cluster + 1));
        }
        result.stationOfPlace.push_back(ofName[cluster].second);
    }
    return result;
}

struct CArea {
    const char* what;
    double latitude;
    double longitude;
};

// Places of a few names scattered over about 3 km around a centre, so that
// many pairs lie near the 500 m limit; some without a location, some out of
// range, longitudes wrapped across ±180°.
std::vector<CNamedPlace> RandomPlaces(const CArea& area, unsigned seed, std::size_t count) {
    // A fixed seed repeats the same places on each run, so the seed printed with a failure is
    // enough to reproduce it.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-0.015, 0.015);
    std::uniform_int_distribution<int> pick(0, 99);
    std::vector<CNamedPlace> places;
    for (std::size_t i = 0; i < count; ++i) {
        CNamedPlace place;
        place.name = "M" + std::to_string(pick(random) % 3);
        // Of the 100 values, 0 to 2 give a place without a location and 3 or 4 an out-of-range
        // latitude.
        const int kind = pick(random);
        if (kind < 3) {
            places.push_back(place);  // no location
            continue;
        }
        place.located = true;
        // Around a pole the clamp puts many places exactly on it, where longitude no longer
        // affects distance.
        place.latitude = std::fmax(-90.0, std::fmin(90.0, area.latitude + offset(random)));
        // Degrees of longitude shrink with the cosine of the latitude, so the offset is widened to
        // keep the spread in metres; at 65° it reaches about 0.035°. The floor of 0.01 caps it at
        // 1.5° near the poles, where the cosine nears zero.
        place.longitude = area.longitude + offset(random) / std::fmax(0.01, std::cos(area.latitude * 3.14159265358979 / 180));
        if (place.longitude > 180) place.longitude -= 360;
        if (place.longitude < -180) place.longitude += 360;
        if (kind < 5) place.latitude = 90.5;  // out of range: compared as the formula gives
        places.push_back(place);
    }
    return places;
}

TEST(StationClustersTest, TheGridNamesTheClusterTheLinearScanNames) {
    const CArea areas[] = {
        {"a city", 23.13, 113.26},         {"the seam", 0.5, 180.0},        {"the seam, far north", 65.0, -179.999},
        {"the north pole", 89.995, 10.0},  {"the south pole", -90.0, 0.0},  {"around (0, 0)", 0.0, 0.0},
        {"near the pole and the seam", 89.99, 179.99},
    };
    for (const CArea& area : areas) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            const std::vector<CNamedPlace> places = RandomPlaces(area, seed, 1500);
            const CStationClusters expected = ClusterByLinearScan(places);
            // Station numbers are compared as they are, so the grid must create clusters in the
            // same order, not merely group the places alike.
            const CStationClusters clusters = ClusterPlaces(places);
            EXPECT_EQ(clusters.stationOfPlace, expected.stationOfPlace) << area.what << " seed " << seed;
            EXPECT_EQ(clusters.names, expected.names) << area.what << " seed " << seed;
            EXPECT_EQ(clusters.namesSplit, expected.namesSplit) << area.what << " seed " << seed;
        }
    }
}

TEST(StationClustersTest, EdgeCasesOfTheRule) {
    const struct {
        const char* what;
        std::vector<CNamedPlace> places;
        std::vector<std::uint32_t> stations;
    } cases[] = {
        {"the first place without a location takes every later one",
         {{"M", 0, 0, false}, {"M", 10, 10, true}, {"M", -10, -10, true}}, {0, 0, 0}},
        {"a place without a location joins the first cluster",
         {{"M", 10, 10, true}, {"M", -10, -10, true}, {"M", 0, 0, false}}, {0, 1, 0}},
        {"the first cluster made wins over a nearer later one",
         {{"M", 0, 0.004, true}, {"M", 0, -0.004, true}, {"M", 0, 0.0001, true}}, {0, 1, 0}},
        {"the same point at -180 and 180", {{"M", 45, -180, true}, {"M", 45, 180, true}}, {0, 0}},
        {"one pole, any longitude", {{"M", 90, -120, true}, {"M", 90, 60, true}, {"M", -90, 0, true}}, {0, 0, 1}},
        {"just within and just beyond 500 m across the seam",
         {{"M", 0, 179.998, true}, {"M", 0, -179.9995, true}, {"M", 0, -179.997, true}}, {0, 0, 1}},
    };
    // In the last case, at about 111 km a degree, the second place is 0.0025° or 278 m from the
    // first and joins it. The third is 0.005° or 556 m from the first, and being 278 m from the
    // second does not help it.
    for (const auto& c : cases) {
        EXPECT_EQ(ClusterPlaces(c.places).stationOfPlace, c.stations) << c.what;
        // Checks the linear scan against the handwritten answers too, since the random test relies
        // on it as its reference.
        EXPECT_EQ(ClusterPlaces(c.places).stationOfPlace, ClusterByLinearScan(c.places).stationOfPlace) << c.what;
    }
}

}  // namespace
