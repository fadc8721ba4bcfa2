// The generated national feeds. Pattern p belongs to route p / 2 (the two
// directions of a line); trip t follows pattern t % patterns. Stops come from
// a pool of ten stops per pattern slot, so patterns share stops as lines
// meeting at hubs do. Shuffled rows are taken in the order of an affine
// permutation of the row numbers, which scatters every trip over the whole
// file without holding the rows.
#include "bench/national_feeds.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <memory>

const CNationalFeedShape kNationalFeedShapes[4] = {
    {"national_10m_grouped", 100000, 1000, 100, false},
    {"national_10m_shuffled", 100000, 1000, 100, true},
    {"national_30m_grouped", 300000, 3000, 100, false},
    {"national_30m_shuffled", 300000, 3000, 100, true},
};

namespace {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

CFile Create(const std::string& path) { return CFile(std::fopen(path.c_str(), "wb")); }

std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

long StopCount(const CNationalFeedShape& shape) { return shape.patterns * 10; }

// The stop at position i of pattern p: distinct within the pattern.
long StopOf(const CNationalFeedShape& shape, long pattern, int position) {
    const long slot = static_cast<long>(Mix(static_cast<std::uint64_t>(pattern) * 7919 + position) %
                                        static_cast<std::uint64_t>(StopCount(shape) / shape.stopsPerPattern));
    return slot * shape.stopsPerPattern + position;
}

bool WriteStops(const CNationalFeedShape& shape, const std::string& folder) {
    CFile file = Create(folder + "/stops.txt");
    if (!file) return false;
    std::fprintf(file.get(), "stop_id,stop_name,stop_lat,stop_lon\n");
    for (long stop = 0; stop < StopCount(shape); ++stop) {
        const double lat = 30.0 + static_cast<double>(Mix(stop) % 100000) / 10000.0;
        const double lon = 100.0 + static_cast<double>(Mix(stop + 1) % 100000) / 10000.0;
        std::fprintf(file.get(), "S%ld,Stop %ld,%.6f,%.6f\n", stop, stop, lat, lon);
    }
    return std::ferror(file.get()) == 0;
}

bool WriteRoutesAndTrips(const CNationalFeedShape& shape, const std::string& folder) {
    CFile routes = Create(folder + "/routes.txt");
    CFile trips = Create(folder + "/trips.txt");
    if (!routes || !trips) return false;
    std::fprintf(routes.get(), "route_id,route_short_name,route_long_name,route_type\n");
    for (long route = 0; route < shape.patterns / 2; ++route) {
        std::fprintf(routes.get(), "R%ld,%ld,Line %ld,3\n", route, route + 1, route + 1);
    }
    std::fprintf(trips.get(), "route_id,service_id,trip_id\n");
    for (long trip = 0; trip < shape.trips; ++trip) {
        std::fprintf(trips.get(), "R%ld,WEEKDAY,T%ld\n", (trip % shape.patterns) / 2, trip);
    }
    return std::ferror(routes.get()) == 0 && std::ferror(trips.get()) == 0;
}

// Row r is position r % stops of trip r / stops.
void WriteStopTime(std::FILE* file, const CNationalFeedShape& shape, long row) {
    const long trip = row / shape.stopsPerPattern;
    const int position = static_cast<int>(row % shape.stopsPerPattern);
    const long minutes = 300 + (trip % 1000) + position * 2;
    std::fprintf(file, "T%ld,%02ld:%02ld:00,%02ld:%02ld:00,S%ld,%d\n", trip, minutes / 60, minutes % 60, minutes / 60,
                 minutes % 60, StopOf(shape, trip % shape.patterns, position), position + 1);
}

bool WriteStopTimes(const CNationalFeedShape& shape, const std::string& folder) {
    CFile file = Create(folder + "/stop_times.txt");
    if (!file) return false;
    std::fprintf(file.get(), "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n");
    const long rows = shape.trips * shape.stopsPerPattern;
    // A multiplier prime to the row count (which has only the factors 2, 3
    // and 5 here) makes r -> (r * step + 12345) % rows a permutation.
    const long step = 1000003;
    for (long r = 0; r < rows; ++r) {
        const long row = shape.shuffled ? static_cast<long>((static_cast<std::uint64_t>(r) * step + 12345) % rows) : r;
        WriteStopTime(file.get(), shape, row);
    }
    return std::ferror(file.get()) == 0;
}

}  // namespace

bool WriteNationalFeed(const CNationalFeedShape& shape, const std::string& folder) {
    ::mkdir(folder.c_str(), 0777);
    return WriteStops(shape, folder) && WriteRoutesAndTrips(shape, folder) && WriteStopTimes(shape, folder);
}

bool WriteNationalFeeds(const std::string& parent) {
    ::mkdir(parent.c_str(), 0777);
    for (const CNationalFeedShape& shape : kNationalFeedShapes) {
        std::fprintf(stderr, "writing %s\n", shape.name);
        if (!WriteNationalFeed(shape, parent + "/" + shape.name)) return false;
    }
    return true;
}
