// Keeping a band of the order in memory bounded by its keys: offered plans
// pile up and are sorted, merged and cut back to the band whenever they have
// doubled.
#include "search/plans/plan_band.h"

#include <algorithm>

namespace ranked_plans {

namespace {

// Below this many plans a band is never compacted before it is finished.
constexpr std::size_t kLeastPile = 1024;

// The plans of one entry, as few as still name every route of every leg:
// the nth of them rides the nth route of each leg's sorted routes (or that
// leg's last). The entry reads the same and is held in as many plans as its
// longest list of routes, however many sequences of routes it merges.
void AppendMerged(const CFoundPlan* first, const CFoundPlan* last, std::vector<CFoundPlan>& merged) {
    const CFoundPlan key = *first;
    std::array<std::vector<int>, kMostLegs> routes;
    std::size_t longest = 0;
    for (int leg = 0; leg < key.nLegs; ++leg) {
        std::vector<int>& legRoutes = routes[static_cast<std::size_t>(leg)];
        for (const CFoundPlan* plan = first; plan != last; ++plan) legRoutes.push_back(plan->routes[static_cast<std::size_t>(leg)]);
        std::sort(legRoutes.begin(), legRoutes.end());
        legRoutes.erase(std::unique(legRoutes.begin(), legRoutes.end()), legRoutes.end());
        longest = std::max(longest, legRoutes.size());
    }
    for (std::size_t n = 0; n < longest; ++n) {
        CFoundPlan plan = key;
        for (int leg = 0; leg < key.nLegs; ++leg) {
            const std::vector<int>& legRoutes = routes[static_cast<std::size_t>(leg)];
            plan.routes[static_cast<std::size_t>(leg)] = legRoutes[std::min(n, legRoutes.size() - 1)];
        }
        merged.push_back(plan);
    }
}

}  // namespace

CPlanBand::CPlanBand(const CRouteShapes& shapes, const CFoundPlan* pAfter, std::size_t nKeys, bool bRoutes)
    : m_shapes(shapes), m_nKeys(std::max<std::size_t>(nKeys, 1)), m_bRoutes(bRoutes) {
    if (pAfter != nullptr) m_after = *pAfter;
}

void CPlanBand::Offer(const CFoundPlan& plan) {
    if (m_after && Compare(plan, *m_after) <= 0) return;
    if (m_bOverflowed && Compare(plan, m_plans[m_nCompacted - 1]) > 0) return;
    m_plans.push_back(plan);
    if (m_plans.size() >= m_nCompacted + std::max(m_nCompacted, kLeastPile)) Compact();
}

void CPlanBand::Compact() {
    std::sort(m_plans.begin(), m_plans.end(),
              [&](const CFoundPlan& a, const CFoundPlan& b) { return Compare(a, b) < 0; });
    std::vector<CFoundPlan> kept;
    std::size_t keys = 0;
    for (std::size_t first = 0; first < m_plans.size();) {
        std::size_t last = first + 1;
        while (last < m_plans.size() && Compare(m_plans[first], m_plans[last]) == 0) ++last;
        if (keys == m_nKeys) {
            m_bOverflowed = true;
            break;
        }
        ++keys;
        if (m_bRoutes) {
            AppendMerged(m_plans.data() + first, m_plans.data() + last, kept);
        } else {
            kept.push_back(m_plans[first]);
        }
        first = last;
    }
    m_plans = std::move(kept);
    m_nCompacted = m_plans.size();
}

}  // namespace ranked_plans
