// The grid of nearby stations against comparing every pair, on random
// towns: clustered points, twins at one point, the poles and the ±180° seam.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geo/great_circle.h"
#include "geo/nearby_stations.h"

namespace {

// A random town of located and unlocated stations is put into CNearbyStations, and each station's
// neighbours are compared with those found by measuring every pair. Offsets of up to 0.02° spread
// a town over about 4.4 km from south to north, so even the 2000 m limit leaves some pairs out. A
// last test pins down rounding and the distance itself.
std::vector<std::optional<CGeoPoint>> RandomTown(std::mt19937& random, double latitude, double longitude, int count) {
    std::uniform_real_distribution<double> offset(-0.02, 0.02);
    std::bernoulli_distribution unlocated(0.1), twin(0.05);
    std::vector<std::optional<CGeoPoint>> town;
    for (int i = 0; i < count; ++i) {
        if (unlocated(random)) {
            // An unlocated station still takes a place, so its number stays its index in the town.
            town.emplace_back();
        } else if (twin(random) && !town.empty() && town.back()) {
            town.push_back(town.back());
        } else {
            const double lat = std::clamp(latitude + offset(random), -90.0, 90.0);
            double lon = longitude + offset(random);
            // For example 179.995 + 0.015 = 180.01 becomes -179.99, so neighbours can have
            // longitudes of opposite sign.
            if (lon > 180) lon -= 360;
            if (lon < -180) lon += 360;
            town.push_back(CGeoPoint{lat, lon});
        }
    }
    return town;
}

TEST(NearbyStationsTest, GridFindsWhatEveryPairFinds) {
    // The fixed seed repeats the same towns on every run, so a failure can be reproduced.
    std::mt19937 random(36);
    const std::pair<double, double> places[] = {{23.1, 113.3}, {89.99, 0}, {-89.995, 45}, {0, 179.995}, {60, -180}};
    for (const auto& [latitude, longitude] : places) {
        const auto town = RandomTown(random, latitude, longitude, 300);
        for (const int within : {0, 1, 150, 400, 2000}) {
            SCOPED_TRACE(testing::Message() << latitude << "," << longitude << " within " << within);
            const CNearbyStations nearby(town, within);
            for (std::uint32_t a = 0; a < town.size(); ++a) {
                std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
                // A limit of 0 expects no neighbours at all, not even a twin at distance 0.
                for (std::uint32_t b = 0; b < town.size() && within > 0; ++b) {
                    if (a == b || !town[a] || !town[b]) continue;
                    const std::int64_t metres =
                        WholeMetresBetween(town[a]->latitude, town[a]->longitude, town[b]->latitude, town[b]->longitude);
                    // The limit applies to whole metres, and b rises, so the grid must list
                    // neighbours in order of station number to compare equal.
                    if (metres <= within) expected.emplace_back(b, static_cast<std::uint32_t>(metres));
                }
                std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
                for (const CNearbyStation* n = nearby.begin(a); n != nearby.end(a); ++n) found.emplace_back(n->station, n->metres);
                ASSERT_EQ(found, expected) << "station " << a;
            }
        }
    }
}

TEST(NearbyStationsTest, DistanceRoundsHalvesUp) {
    EXPECT_EQ(RoundedMetres(399.5), 400);
    EXPECT_EQ(RoundedMetres(399.49999), 399);
    EXPECT_EQ(RoundedMetres(0.0), 0);
    // 0.001° of latitude is 111.19 m.
    EXPECT_EQ(WholeMetresBetween(23, 113, 23.001, 113), 111);
    // These points are opposite each other on the equator, half a circumference apart, about
    // 20,015 km.
    EXPECT_NEAR(DistanceInMetres(0, 0, 0, 180), 3.14159265358979 * 6371000.0, 0.01);
}

}  // namespace
