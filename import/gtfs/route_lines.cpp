// Choosing each line's stations from its trips. A route's trips are taken
// as their distinct patterns, in the order of each pattern's first trip and
// with how many trips follow it: a repeated pattern adds no place and no
// new candidate for the longest trip, only to its count.
#include "import/gtfs/route_lines.h"

#include <algorithm>

namespace {

// The distinct patterns of a route's trips of two or more places, in order
// of first trip, with their trip counts (by pattern number; reset after use).
class CRoutePatterns {
public:
    explicit CRoutePatterns(std::size_t patternCount) : m_tripsOf(patternCount, 0) {}

    void Take(const CTripSequences& sequences, const std::vector<std::uint32_t>& trips) {
        for (const std::uint32_t pattern : m_order) m_tripsOf[pattern] = 0;
        m_order.clear();
        for (const std::uint32_t trip : trips) {
            const std::uint32_t pattern = sequences.patternOfTrip[trip];
            if (pattern == CStopPatterns::kNone || sequences.patterns.Length(pattern) < 2) continue;
            if (m_tripsOf[pattern]++ == 0) m_order.push_back(pattern);
        }
    }

    const std::vector<std::uint32_t>& InOrder() const { return m_order; }

    // The pattern that starts the line: longest, then the one most trips
    // follow, then the one whose first trip comes first.
    std::uint32_t Base(const CStopPatterns& patterns) const {
        std::uint32_t longest = 0;
        for (const std::uint32_t pattern : m_order) longest = std::max(longest, patterns.Length(pattern));
        std::uint32_t best = CStopPatterns::kNone;
        for (const std::uint32_t pattern : m_order) {
            if (patterns.Length(pattern) != longest) continue;
            if (best == CStopPatterns::kNone || m_tripsOf[pattern] > m_tripsOf[best]) best = pattern;
        }
        return best;
    }

private:
    std::vector<std::uint32_t> m_tripsOf;
    std::vector<std::uint32_t> m_order;
};

}  // namespace

std::vector<CRouteLine> BuildRouteLines(const CFeedTables& tables, const CTripSequences& sequences) {
    std::vector<CRouteLine> lines;
    std::vector<bool> onLine(tables.stops.size(), false);
    CRoutePatterns routePatterns(sequences.patterns.Size());
    const CStopPatterns& patterns = sequences.patterns;
    for (std::uint32_t route = 0; route < tables.routes.size(); ++route) {
        const std::uint32_t key = tables.tripRouteIds.Find(tables.routes[route].id);
        if (key == CIdTable::kNone) continue;
        routePatterns.Take(sequences, tables.tripsOfRoute[key]);
        if (routePatterns.InOrder().empty()) continue;
        CRouteLine line{route, {}};
        const std::uint32_t base = routePatterns.Base(patterns);
        line.places.assign(patterns.Places(base), patterns.Places(base) + patterns.Length(base));
        for (const std::uint32_t place : line.places) onLine[place] = true;
        for (const std::uint32_t pattern : routePatterns.InOrder()) {
            const std::uint32_t* places = patterns.Places(pattern);
            for (std::uint32_t i = 0; i < patterns.Length(pattern); ++i) {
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
