// One plan as the search finds it, all ids, and the order of plans: fewest
// stops, then the legs' stops in riding order, then the transfer stations'
// names as bytes. The same order picks a sequence of routes' best plan and
// orders the entries.
#pragma once

#include <array>

#include "search/plans/route_shapes.h"

namespace ranked_plans {

constexpr int kMostLegs = 4;

struct CFoundPlan {
    int nLegs = 0;
    int nTotal = 0;
    std::array<int, kMostLegs> routes{};
    std::array<int, kMostLegs + 1> stations{};   // the start, the transfers, the end
    std::array<int, kMostLegs> stops{};
};

// The order's first field, by which the search cuts the order into bands
// (plan_band.h): a number from 0 up, small for plans that sort first. An
// order with another first field (time, walking) gives that field here.
inline int LeadingKey(const CFoundPlan& plan) { return plan.nTotal; }

// -1, 0 or 1 as a sorts before, with or after b; plans of one level only.
inline int ComparePlans(const CFoundPlan& a, const CFoundPlan& b, const CRouteShapes& shapes) {
    if (a.nTotal != b.nTotal) return a.nTotal < b.nTotal ? -1 : 1;
    for (int leg = 0; leg < a.nLegs; ++leg) {
        if (a.stops[leg] != b.stops[leg]) return a.stops[leg] < b.stops[leg] ? -1 : 1;
    }
    for (int at = 1; at < a.nLegs; ++at) {
        const int rankA = shapes.NameRank(a.stations[at]), rankB = shapes.NameRank(b.stations[at]);
        if (rankA != rankB) return rankA < rankB ? -1 : 1;
    }
    return 0;
}

}  // namespace ranked_plans
