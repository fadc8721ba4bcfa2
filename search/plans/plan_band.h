// CPlanBand: the plans of one answer whose keys come after a given key,
// kept only for the first so many distinct keys, so that the search holds
// a band of the order at a time however many plans there are. The search
// runs again for the band after it (plan_search.cpp). Keys are compared by
// the order of plans (found_plan.h); plans with equal keys are one entry,
// and the band keeps them whole.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "search/plans/found_plan.h"

namespace ranked_plans {

// Which keys a band takes: a leading key (found_plan.h) within
// [nLeastLead, nMostLead], and after the key of after when it is set.
struct CBandBounds {
    int nLeastLead = 0;
    int nMostLead = std::numeric_limits<int>::max();
    std::optional<CFoundPlan> after;
};

class CPlanBand {
public:
    // nKeys: the most distinct keys kept (at least 1); nRoutedKeys: of
    // those, how many first keep every route of their entry; the others
    // keep one plan, enough to count them. With
    // pLeads, every plan offered is also counted there by its leading key
    // (found_plan.h; index: the key), in or out of the band.
    CPlanBand(const CPlanKeys& keys, CBandBounds bounds, std::size_t nKeys, std::size_t nRoutedKeys,
              std::vector<std::size_t>* pLeads = nullptr);

    // Makes room at once for about so many plans to come, rather than by
    // doubling (a band whose count is known beforehand).
    void Expect(std::size_t nPlans);
    void Offer(const CFoundPlan& plan);
    // After the last Offer: the plans in order, an entry's plans together.
    void Finish() { Compact(); }

    const std::vector<CFoundPlan>& Plans() const { return m_plans; }
    const CBandBounds& Bounds() const { return m_bounds; }
    const CPlanKeys& Keys() const { return m_keys; }
    // Whether plans within the bounds with keys after the band's last were
    // left out.
    bool Overflowed() const { return m_bOverflowed; }

private:
    int Compare(const CFoundPlan& a, const CFoundPlan& b) const { return m_keys.Compare(a, b); }
    bool Admits(const CFoundPlan& plan) const;
    void Compact();

    const CPlanKeys& m_keys;
    const CBandBounds m_bounds;
    std::size_t m_nKeys;
    std::size_t m_nRoutedKeys;
    std::vector<std::size_t>* m_pLeads;
    std::vector<CFoundPlan> m_plans;
    std::size_t m_nCompacted = 0;   // the plans' count after the last compaction
    bool m_bOverflowed = false;     // then the band ends at its last plan's key
};

}  // namespace ranked_plans
