// Generating the scale benchmarks' data files.
#include "bench/scale_files.h"

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <vector>

// Writes one line per route, such as "R7 站12 站845 站3", ending in a carriage return and a line
// feed. nStations must be at least 3, since otherwise the search for a third different station
// would never end.
std::string GenerateHubFile(int nRoutes, int nStations, unsigned nSeed) {
    std::mt19937 rng(nSeed);
    // How the distribution turns the seed into numbers is left to the standard library, so the
    // bytes repeat only between builds that use the same one.
    std::uniform_int_distribution<int> pick(1, nStations);
    std::string text;
    text.reserve(static_cast<std::size_t>(nRoutes) * 24);
    for (int route = 1; route <= nRoutes; ++route) {
        int stops[3];
        for (int i = 0; i < 3; ++i) {
            // Looks only at the stops already chosen for this route: for i = 0 the range is empty
            // and the first pick always stands, for i = 2 both earlier picks are checked.
            do stops[i] = pick(rng);
            while (std::find(stops, stops + i, stops[i]) != stops + i);
        }
        text += "R" + std::to_string(route);
        for (int stop : stops) text += " 站" + std::to_string(stop);
        text += "\r\n";
    }
    return text;
}

namespace {

using CCityLine = std::vector<std::string>;   // the name, then the stations

// Splits at runs of white space and keeps only lines with a name and at least one station, so
// callers may read line[0] and line[1] without checking.
std::vector<CCityLine> SplitCity(const std::string& cityText) {
    std::vector<CCityLine> lines;
    std::istringstream in(cityText);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        CCityLine fields;
        std::istringstream words(line);
        std::string word;
        while (words >> word) fields.push_back(word);
        if (fields.size() >= 2) lines.push_back(std::move(fields));
    }
    return lines;
}

// The city's stations, busiest (most routes) first, ties by first appearance.
std::vector<std::string> StationsByTraffic(const std::vector<CCityLine>& lines) {
    std::map<std::string, std::pair<int, int>> seen;   // name: (routes, first appearance)
    for (const CCityLine& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            // The map's size is taken before the insertion, so the first station gets 0, the next
            // new one 1. For a name already present emplace changes nothing and returns the
            // existing entry, whose count then goes up. A station listed twice on one line counts
            // twice.
            auto inserted = seen.emplace(line[i], std::make_pair(0, static_cast<int>(seen.size())));
            ++inserted.first->second.first;
        }
    }
    std::vector<std::pair<std::string, std::pair<int, int>>> stations(seen.begin(), seen.end());
    // No two stations share a first appearance, so the order is complete and the result does not
    // depend on how the sort treats equals.
    std::sort(stations.begin(), stations.end(), [](const auto& a, const auto& b) {
        return a.second.first != b.second.first ? a.second.first > b.second.first : a.second.second < b.second.second;
    });
    std::vector<std::string> names;
    for (const auto& station : stations) names.push_back(station.first);
    return names;
}

}  // namespace

// Repeats the city's lines nCopies times and passes each station through one naming rule, which
// alone decides where the copies meet. Route names take the suffix in every copy, so no two copies
// share a route name.
std::string GenerateRegion(const std::string& cityText, int nCopies, int nShared, RegionJoin join) {
    const std::vector<CCityLine> lines = SplitCity(cityText);
    const std::vector<std::string> byTraffic = StationsByTraffic(lines);
    // allShareHubs: the busiest stations, kept as they are. neighbourChain:
    // two groups of seeded picks; group A of copy k and group B of copy k + 1
    // take the same names "换乘<k>-<i>".
    std::map<std::string, int> hubs, groupA, groupB;
    if (join == RegionJoin::allShareHubs) {
        for (int i = 0; i < nShared && i < static_cast<int>(byTraffic.size()); ++i) hubs[byTraffic[static_cast<std::size_t>(i)]] = i;
    } else {
        std::vector<std::string> shuffled = byTraffic;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
        // Even positions go to group A and odd ones to group B, so no station is in both. A small
        // city gives fewer pairs than asked for: 5 stations yield only i = 0 and i = 1.
        for (int i = 0; i < nShared && 2 * i + 1 < static_cast<int>(shuffled.size()); ++i) {
            groupA[shuffled[static_cast<std::size_t>(2 * i)]] = i;
            groupB[shuffled[static_cast<std::size_t>(2 * i + 1)]] = i;
        }
    }
    std::string text;
    for (int copy = 1; copy <= nCopies; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        // In copy 2, group A's station 4 becomes "换乘2-4" and group B's becomes "换乘1-4", the name
        // copy 1 gave its own group A station 4; that shared name is the interchange. The last
        // copy has no next one and the first no previous one, so there these stations take the
        // plain suffix. In the other mode both groups are empty and only the hubs keep their
        // names.
        auto station = [&](const std::string& name) {
            if (hubs.count(name)) return name;
            const auto a = groupA.find(name);
            if (a != groupA.end() && copy < nCopies) return "换乘" + std::to_string(copy) + "-" + std::to_string(a->second);
            const auto b = groupB.find(name);
            if (b != groupB.end() && copy > 1) return "换乘" + std::to_string(copy - 1) + "-" + std::to_string(b->second);
            return name + suffix;
        };
        for (const CCityLine& line : lines) {
            text += line[0] + suffix;
            for (std::size_t i = 1; i < line.size(); ++i) text += " " + station(line[i]);
            text += "\r\n";
        }
    }
    return text;
}
