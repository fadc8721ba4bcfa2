// Keeping a band of the order in memory bounded by its keys: offered plans
// pile up and are sorted, merged and cut back to the band whenever they have
// doubled.
#include "search/plans/plan_band.h"

#include <algorithm>
#include <utility>

namespace ranked_plans {

namespace {

// Below this many plans a band is never compacted before it is finished.
constexpr std::size_t kLeastPile = 1024;
constexpr std::size_t kMostReserved = std::size_t{1} << 16;

// Puts in place of an entry's plans [first, last) as few as still name every
// route of every leg, from first on: the nth of them rides the nth route of
// each leg's sorted routes (or that leg's last). The entry reads the same
// and is held in as many plans as its longest list of routes, however many
// sequences of routes it merges. Answers the end of the plans written.
std::size_t MergeEntry(std::vector<CFoundPlan>& plans, std::size_t first, std::size_t last, std::size_t to) {
    const CFoundPlan key = plans[first];
    std::array<std::vector<int>, kMostLegs> routes;
    std::size_t longest = 1;   // a plan on foot has no leg and is one plan
    for (int leg = 0; leg < key.nLegs; ++leg) {
        std::vector<int>& legRoutes = routes[static_cast<std::size_t>(leg)];
        for (std::size_t plan = first; plan < last; ++plan) legRoutes.push_back(plans[plan].routes[static_cast<std::size_t>(leg)]);
        std::sort(legRoutes.begin(), legRoutes.end());
        legRoutes.erase(std::unique(legRoutes.begin(), legRoutes.end()), legRoutes.end());
        longest = std::max(longest, legRoutes.size());
    }
    for (std::size_t n = 0; n < longest; ++n) {
        CFoundPlan& plan = plans[to++];
        plan = key;
        for (int leg = 0; leg < key.nLegs; ++leg) {
            const std::vector<int>& legRoutes = routes[static_cast<std::size_t>(leg)];
            plan.routes[static_cast<std::size_t>(leg)] = legRoutes[std::min(n, legRoutes.size() - 1)];
        }
    }
    return to;
}

}  // namespace

CPlanBand::CPlanBand(const CPlanKeys& keys, CBandBounds bounds, std::size_t nKeys, std::size_t nRoutedKeys,
                     std::vector<std::size_t>* pLeads)
    : m_keys(keys), m_bounds(std::move(bounds)), m_nKeys(std::max<std::size_t>(nKeys, 1)),
      m_nRoutedKeys(nRoutedKeys), m_pLeads(pLeads) {}

void CPlanBand::Expect(std::size_t nPlans) { m_plans.reserve(std::min(nPlans, kMostReserved)); }

bool CPlanBand::Admits(const CFoundPlan& plan) const {
    if (m_keys.LeadingKey(plan) < m_bounds.nLeastLead || m_keys.LeadingKey(plan) > m_bounds.nMostLead) return false;
    if (m_bounds.after && Compare(plan, *m_bounds.after) <= 0) return false;
    return !m_bOverflowed || Compare(plan, m_plans[m_nCompacted - 1]) <= 0;
}

void CPlanBand::Offer(const CFoundPlan& plan) {
    if (m_pLeads != nullptr) {
        const std::size_t lead = static_cast<std::size_t>(m_keys.LeadingKey(plan));
        if (m_pLeads->size() <= lead) m_pLeads->resize(lead + 1, 0);
        ++(*m_pLeads)[lead];
    }
    if (!Admits(plan)) return;
    m_plans.push_back(plan);
    if (m_plans.size() >= m_nCompacted + std::max(m_nCompacted, kLeastPile)) Compact();
}

// In place, so that a band holds its plans once.
void CPlanBand::Compact() {
    std::sort(m_plans.begin(), m_plans.end(), [&](const CFoundPlan& a, const CFoundPlan& b) { return Compare(a, b) < 0; });
    std::size_t keys = 0;
    std::size_t to = 0;
    for (std::size_t first = 0; first < m_plans.size();) {
        std::size_t last = first + 1;
        while (last < m_plans.size() && Compare(m_plans[first], m_plans[last]) == 0) ++last;
        if (keys == m_nKeys) {
            m_bOverflowed = true;
            break;
        }
        if (keys++ < m_nRoutedKeys) {
            to = MergeEntry(m_plans, first, last, to);
        } else {
            m_plans[to++] = m_plans[first];
        }
        first = last;
    }
    m_plans.resize(to);
    m_nCompacted = to;
}

}  // namespace ranked_plans
