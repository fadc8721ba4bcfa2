// The plans that may walk: from the start, between legs and to the end,
// between stations within the walking limit, every plan with its seconds.
// One level (a number of changes) at a time, the best plan of every
// sequence of routes goes to a band of the order (plan_band.h).
#pragma once

#include "search/plans/plan_band.h"
#include "search/plans/walking_meet.h"

namespace ranked_plans {

class CWalkingPlanFinder {
public:
    // keys: the order the band will use.
    CWalkingPlanFinder(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography,
                       const CPlanKeys& keys, int nStart, int nEnd);

    // Whether a plan with that many changes exists; stops at the first.
    bool HasLevel(int nChanges) { return Run(nChanges, nullptr); }
    // Offers the band the best plan of every sequence of routes with that
    // many changes (0 includes the plan on foot). It may run again for the
    // same level and finds the same plans.
    void FindLevel(int nChanges, CPlanBand& band) { Run(nChanges, &band); }

private:
    bool Run(int nChanges, CPlanBand* pBand);

    CLegPaths m_paths;
    CWalkingMeet m_meet;
};

}  // namespace ranked_plans
