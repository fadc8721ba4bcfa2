// Choosing each line's stations from its trips.
#include "import/gtfs/route_lines.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// A trip's places as bytes, so that equal sequences can be counted in a map.
std::string_view SequenceKey(const CTripSequences& sequences, std::uint32_t trip) {
    return std::string_view(reinterpret_cast<const char*>(sequences.places.data() + sequences.first[trip]),
                            sequences.length[trip] * sizeof(std::uint32_t));
}

// The trip whose sequence starts the line: longest, then the sequence most
// trips have, then the first trip in trips.txt order (trips is in that order).
std::uint32_t BaseTrip(const CTripSequences& sequences, const std::vector<std::uint32_t>& trips) {
    std::uint32_t longest = 0;
    for (const std::uint32_t trip : trips) longest = std::max(longest, sequences.length[trip]);
    struct CPattern {
        std::uint32_t firstTrip;
        std::uint32_t trips;
    };
    std::unordered_map<std::string_view, CPattern> patterns;
    std::vector<std::string_view> order;
    for (const std::uint32_t trip : trips) {
        if (sequences.length[trip] != longest) continue;
        const std::string_view key = SequenceKey(sequences, trip);
        const auto inserted = patterns.emplace(key, CPattern{trip, 0});
        if (inserted.second) order.push_back(key);
        ++inserted.first->second.trips;
    }
    const CPattern* best = nullptr;
    for (const std::string_view key : order) {
        const CPattern& pattern = patterns.at(key);
        if (best == nullptr || pattern.trips > best->trips) best = &pattern;
    }
    return best->firstTrip;
}

}  // namespace

std::vector<CRouteLine> BuildRouteLines(const CFeedTables& tables, const CTripSequences& sequences) {
    std::vector<CRouteLine> lines;
    std::vector<bool> onLine(tables.stops.size(), false);
    std::vector<std::uint32_t> trips;
    for (std::uint32_t route = 0; route < tables.routes.size(); ++route) {
        const std::uint32_t key = tables.tripRouteIds.Find(tables.routes[route].id);
        if (key == CIdTable::kNone) continue;
        trips.clear();
        for (const std::uint32_t trip : tables.tripsOfRoute[key]) {
            if (sequences.length[trip] >= 2) trips.push_back(trip);
        }
        if (trips.empty()) continue;
        CRouteLine line{route, {}};
        const std::uint32_t base = BaseTrip(sequences, trips);
        const auto* basePlaces = sequences.places.data() + sequences.first[base];
        line.places.assign(basePlaces, basePlaces + sequences.length[base]);
        for (const std::uint32_t place : line.places) onLine[place] = true;
        for (const std::uint32_t trip : trips) {
            const auto* places = sequences.places.data() + sequences.first[trip];
            for (std::uint32_t i = 0; i < sequences.length[trip]; ++i) {
                if (onLine[places[i]]) continue;
                onLine[places[i]] = true;
                line.places.push_back(places[i]);
            }
        }
        for (const std::uint32_t place : line.places) onLine[place] = false;
        lines.push_back(std::move(line));
    }
    return lines;
}
