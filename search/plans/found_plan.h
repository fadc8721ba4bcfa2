// One plan as the search finds it, all ids, and the orders of plans. A plan
// rides legs 1..n from b_i to a_i; a walk stands before leg 1 when b_1 is not
// the start, between legs i and i+1 when a_i is not b_(i+1), and after leg n
// when a_n is not the end. A plan on foot has no leg. The same order picks a
// sequence of routes' best plan and orders the entries.
#pragma once

#include <array>
#include <cstdint>

#include "search/plans/plan_strategy.h"
#include "search/plans/route_shapes.h"

namespace ranked_plans {

constexpr int kMostLegs = 4;

struct CFoundPlan {
    int nLegs = 0;
    int nTotal = 0;     // stops
    std::int64_t nSeconds = 0;   // legs, waiting at changes and walks
    int nWalk = 0;      // metres
    std::array<int, kMostLegs> routes{};
    std::array<int, 2 * kMostLegs> stations{};   // b_1, a_1, b_2, a_2, ...
    std::array<int, kMostLegs> stops{};
    std::array<std::int64_t, kMostLegs> seconds{};

    int Changes() const { return nLegs > 0 ? nLegs - 1 : 0; }
    int Boarding(int nLeg) const { return stations[static_cast<std::size_t>(2 * nLeg)]; }
    int Alighting(int nLeg) const { return stations[static_cast<std::size_t>(2 * nLeg + 1)]; }
};

// Seconds of waiting at every change.
constexpr int kChangeSeconds = 300;
// Seconds of a stop when a leg's stations have no locations.
constexpr int kStopSeconds = 180;

// A plan of rides only, changing at one station each time: stations holds
// the start, the transfers and the end; every stop takes kStopSeconds.
CFoundPlan RidePlan(int nLegs, const std::array<int, kMostLegs>& routes,
                    const std::array<int, kMostLegs + 1>& stations, const std::array<int, kMostLegs>& stops);

// The order a rider chose, over the plans of one query: -1, 0 or 1 as a
// sorts before, with or after b. LeadingKey is the order's first field, or
// a coarser number that never falls along the order, by which the search
// cuts the order into bands (plan_band.h): from 0 up, small first.
class CPlanKeys {
public:
    CPlanKeys(const CRouteShapes& shapes, PlanOrder order) : m_shapes(shapes), m_order(order) {}

    int Compare(const CFoundPlan& a, const CFoundPlan& b) const;
    int LeadingKey(const CFoundPlan& plan) const;
    PlanOrder Order() const { return m_order; }

private:
    int CompareTail(const CFoundPlan& a, const CFoundPlan& b) const;

    const CRouteShapes& m_shapes;
    PlanOrder m_order;
};

}  // namespace ranked_plans
