// Joining the halves of plans.
#include "search/plans/half_plans.h"

#include "search/plans/plan_geography.h"

namespace ranked_plans {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

}  // namespace

// A change holds the meeting station once in each half: the one pair of
// equal stations allowed. A half holds a station of its own twice only at
// a change inside it, which then meets the other half twice.
bool Fit(const CFoundPlan& toMiddle, const CFoundPlan& fromMiddle, bool bChange) {
    int shared = 0;
    for (int a = 0; a < 2 * toMiddle.nLegs; ++a) {
        for (int b = 0; b < 2 * fromMiddle.nLegs; ++b) {
            if (toMiddle.stations[At(a)] == fromMiddle.stations[At(b)]) ++shared;
        }
    }
    return shared == (bChange ? 1 : 0);
}

CFoundPlan Joined(const CFoundPlan& toMiddle, const CFoundPlan& fromMiddle, int nMetres) {
    CFoundPlan whole = toMiddle;
    for (int leg = 0; leg < fromMiddle.nLegs; ++leg) {
        const int to = toMiddle.nLegs + leg;
        whole.routes[At(to)] = fromMiddle.routes[At(leg)];
        whole.stations[At(2 * to)] = fromMiddle.stations[At(2 * leg)];
        whole.stations[At(2 * to + 1)] = fromMiddle.stations[At(2 * leg + 1)];
        whole.stops[At(to)] = fromMiddle.stops[At(leg)];
        whole.seconds[At(to)] = fromMiddle.seconds[At(leg)];
    }
    whole.nLegs = toMiddle.nLegs + fromMiddle.nLegs;
    whole.nTotal += fromMiddle.nTotal;
    whole.nWalk += fromMiddle.nWalk + nMetres;
    whole.nSeconds += fromMiddle.nSeconds + kChangeSeconds + CPlanGeography::WalkSeconds(nMetres);
    return whole;
}

bool JoinedComesBefore(const CPlanKeys& keys, const CFoundPlan& toMiddle, const CFoundPlan& fromMiddle, int nMetres,
                       const CFoundPlan& plan) {
    const std::int64_t seconds =
        toMiddle.nSeconds + fromMiddle.nSeconds + kChangeSeconds + CPlanGeography::WalkSeconds(nMetres);
    const int walk = toMiddle.nWalk + fromMiddle.nWalk + nMetres;
    if (keys.Order() == PlanOrder::walk && walk != plan.nWalk) return walk < plan.nWalk;
    if (seconds != plan.nSeconds) return seconds < plan.nSeconds;
    return keys.Compare(Joined(toMiddle, fromMiddle, nMetres), plan) < 0;
}

// A half joined to the best half of the other side makes the best plan that
// half can be in, so the halves after it stop the search once that plan
// comes no earlier than the best found.
bool BestJoined(const CPlanKeys& keys, const CFoundPlan* toFirst, const CFoundPlan* toLast,
                const CFoundPlan* fromFirst, const CFoundPlan* fromLast, bool bChange, int nMetres,
                const CFoundPlan* pBefore, CFoundPlan& best) {
    bool found = false;
    const CFoundPlan* bound = pBefore;
    for (const CFoundPlan* to = toFirst; to != toLast; ++to) {
        if (bound != nullptr && !JoinedComesBefore(keys, *to, *fromFirst, nMetres, *bound)) break;
        const CFoundPlan* from = fromFirst;
        while (from != fromLast && !Fit(*to, *from, bChange)) ++from;
        if (from == fromLast) continue;
        if (bound == nullptr || JoinedComesBefore(keys, *to, *from, nMetres, *bound)) {
            best = Joined(*to, *from, nMetres);
            bound = &best;
            found = true;
        }
    }
    return found;
}

}  // namespace ranked_plans
