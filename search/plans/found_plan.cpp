// The three orders of plans and plans of rides only.
#include "search/plans/found_plan.h"

namespace ranked_plans {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

int Sign(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// Whole minutes or metres up to a few thousand, then one key for each
// doubling: a band's bounds are indexes of a count by key, which stays
// small however far apart the stations of a hostile file are.
int Compressed(std::int64_t n) {
    constexpr std::int64_t kLinear = 4096;
    if (n < kLinear) return static_cast<int>(n);
    int doublings = 0;
    for (std::int64_t limit = kLinear; n >= limit && doublings < 50; limit *= 2) ++doublings;
    return static_cast<int>(kLinear) + doublings;
}

}  // namespace

CFoundPlan RidePlan(int nLegs, const std::array<int, kMostLegs>& routes,
                    const std::array<int, kMostLegs + 1>& stations, const std::array<int, kMostLegs>& stops) {
    CFoundPlan plan;
    plan.nLegs = nLegs;
    plan.routes = routes;
    plan.stops = stops;
    for (int leg = 0; leg < nLegs; ++leg) {
        plan.stations[At(2 * leg)] = stations[At(leg)];
        plan.stations[At(2 * leg + 1)] = stations[At(leg + 1)];
        plan.seconds[At(leg)] = kStopSeconds * stops[At(leg)];
        plan.nTotal += stops[At(leg)];
    }
    plan.nSeconds = kStopSeconds * plan.nTotal + kChangeSeconds * plan.Changes();
    return plan;
}

int CPlanKeys::LeadingKey(const CFoundPlan& plan) const {
    return Compressed(m_order == PlanOrder::walk ? plan.nWalk : plan.nSeconds / 60);
}

int CPlanKeys::Compare(const CFoundPlan& a, const CFoundPlan& b) const {
    int order = 0;
    switch (m_order) {
    case PlanOrder::changes:
        order = Sign(a.Changes(), b.Changes());
        if (order == 0) order = Sign(a.nSeconds, b.nSeconds);
        if (order == 0) order = Sign(a.nTotal, b.nTotal);
        if (order == 0) order = Sign(a.nWalk, b.nWalk);
        break;
    case PlanOrder::time:
        order = Sign(a.nSeconds, b.nSeconds);
        if (order == 0) order = Sign(a.Changes(), b.Changes());
        if (order == 0) order = Sign(a.nTotal, b.nTotal);
        if (order == 0) order = Sign(a.nWalk, b.nWalk);
        break;
    case PlanOrder::walk:
        order = Sign(a.nWalk, b.nWalk);
        if (order == 0) order = Sign(a.nSeconds, b.nSeconds);
        if (order == 0) order = Sign(a.Changes(), b.Changes());
        if (order == 0) order = Sign(a.nTotal, b.nTotal);
        break;
    }
    return order != 0 ? order : CompareTail(a, b);
}

// The legs' stops, the legs' seconds, then the stations by name; the plans
// compared here have as many legs (the changes came first).
int CPlanKeys::CompareTail(const CFoundPlan& a, const CFoundPlan& b) const {
    for (int leg = 0; leg < a.nLegs; ++leg) {
        if (const int order = Sign(a.stops[At(leg)], b.stops[At(leg)])) return order;
    }
    for (int leg = 0; leg < a.nLegs; ++leg) {
        if (const int order = Sign(a.seconds[At(leg)], b.seconds[At(leg)])) return order;
    }
    for (int at = 0; at < 2 * a.nLegs; ++at) {
        const int rankA = m_shapes.NameRank(a.stations[At(at)]), rankB = m_shapes.NameRank(b.stations[At(at)]);
        if (rankA != rankB) return rankA < rankB ? -1 : 1;
    }
    return 0;
}

}  // namespace ranked_plans
