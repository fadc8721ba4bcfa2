// Plans cut in two where they meet: a half of one or two legs from the start
// (with its walk from the start) or to the end (with its walk to the end),
// held as a CFoundPlan of its own legs. With the other half and the link
// between them fixed, the order of whole plans (found_plan.h) orders the
// halves as it orders plans of their legs alone, since every field of a key
// is a sum or a concatenation of the halves'. So a sequence's best plan
// joins two halves each best among those that fit the other, and only the
// stations of the other half can make a better half unfit: a plan passes
// no station twice. Such a clash is rare, so the search files only the best
// half at each station and finds the others when one clashes.
#pragma once

#include <vector>

#include "search/plans/found_plan.h"

namespace ranked_plans {

// Whether a half from the start and a half to the end share no station but
// the station of a change between them (bChange).
bool Fit(const CFoundPlan& toMiddle, const CFoundPlan& fromMiddle, bool bChange);

// The whole plan: toMiddle, then a change (nMetres 0 at one station) or a
// walk of nMetres, then fromMiddle.
CFoundPlan Joined(const CFoundPlan& toMiddle, const CFoundPlan& fromMiddle, int nMetres);

// Whether toMiddle, a change or a walk of nMetres, then fromMiddle, come
// before the plan (of as many legs). The order's first fields, the seconds
// and the metres walked, are sums and decide most of these without the
// whole plan.
bool JoinedComesBefore(const CPlanKeys& keys, const CFoundPlan& toMiddle, const CFoundPlan& fromMiddle, int nMetres,
                       const CFoundPlan& plan);

// The best plan joining a half of the sorted [toFirst, toLast) to a fitting
// half of the sorted [fromFirst, fromLast), when it comes before *pBefore
// (any, when null); false when there is none.
bool BestJoined(const CPlanKeys& keys, const CFoundPlan* toFirst, const CFoundPlan* toLast,
                const CFoundPlan* fromFirst, const CFoundPlan* fromLast, bool bChange, int nMetres,
                const CFoundPlan* pBefore, CFoundPlan& best);

}  // namespace ranked_plans
