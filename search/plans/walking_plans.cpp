// The plans that ride or walk, searched from both ends toward the middle
// (walking_meet.h); a level of no change also holds the plan on foot.
#include "search/plans/walking_plans.h"

namespace ranked_plans {

CWalkingPlanFinder::CWalkingPlanFinder(const CRouteIndex& index, const CRouteShapes& shapes,
                                       const CPlanGeography& geography, const CPlanKeys& keys, int nStart, int nEnd)
    : m_paths(index, shapes, geography, nStart, nEnd), m_meet(index, shapes, geography, keys, m_paths, nStart, nEnd) {}

bool CWalkingPlanFinder::Run(int nChanges, CPlanBand* pBand) { return m_meet.Find(nChanges + 1, pBand); }

}  // namespace ranked_plans
