// The plan on foot stands beside the plans that ride; those are searched
// from both ends toward the middle (walking_meet.h).
#include "search/plans/walking_plans.h"

namespace ranked_plans {

CWalkingPlanFinder::CWalkingPlanFinder(const CRouteIndex& index, const CRouteShapes& shapes,
                                       const CPlanGeography& geography, const CPlanKeys& keys, int nStart, int nEnd)
    : m_geography(geography), m_paths(index, shapes, geography, nStart, nEnd),
      m_meet(index, shapes, geography, keys, m_paths, nStart, nEnd), m_nStart(nStart), m_nEnd(nEnd) {}

bool CWalkingPlanFinder::Run(int nChanges, CPlanBand* pBand) {
    bool found = false;
    if (nChanges == 0 && m_geography.Location(m_nStart) && m_geography.Location(m_nEnd)) {
        for (const CNearbyStation* walk = m_geography.WalksBegin(m_nStart); walk != m_geography.WalksEnd(m_nStart);
             ++walk) {
            if (static_cast<int>(walk->station) != m_nEnd) continue;
            CFoundPlan onFoot;
            onFoot.nWalk = static_cast<int>(walk->metres);
            onFoot.nSeconds = CPlanGeography::WalkSeconds(onFoot.nWalk);
            found = true;
            if (pBand == nullptr) return true;
            pBand->Offer(onFoot);
        }
    }
    return m_meet.Find(nChanges + 1, pBand) || found;
}

}  // namespace ranked_plans
