// Keeping and joining the halves of plans. The halves kept at one meeting
// station are few: the best half fitting a given other half is the first
// that holds none of the other's stations, and each station it would hold
// leaves one branch to follow, at most kMostShared deep.
#include "search/plans/half_plans.h"

#include <algorithm>
#include <array>

#include "search/plans/plan_geography.h"

namespace ranked_plans {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

using CLeftOut = std::array<int, kMostShared>;

bool Holds(const CFoundPlan& half, const CLeftOut& leftOut, int nLeftOut) {
    for (int at = 0; at < 2 * half.nLegs; ++at) {
        if (std::find(leftOut.begin(), leftOut.begin() + nLeftOut, half.stations[At(at)]) != leftOut.begin() + nLeftOut) {
            return true;
        }
    }
    return false;
}

// Marks the first half from from on that holds no station left out, then
// follows each of its stations as one more left out.
void MarkNeeded(const CFoundPlan* first, const CFoundPlan* from, const CFoundPlan* last, int nMeeting, int nOwnEnd,
                CLeftOut& leftOut, int nLeftOut, std::vector<char>& marks) {
    const CFoundPlan* half = from;
    while (half != last && Holds(*half, leftOut, nLeftOut)) ++half;
    if (half == last) return;
    marks[static_cast<std::size_t>(half - first)] = 1;
    if (nLeftOut == kMostShared) return;
    for (int at = 0; at < 2 * half->nLegs; ++at) {
        const int station = half->stations[At(at)];
        if (at == nMeeting || station == nOwnEnd) continue;
        // A change holds its station twice: follow it once.
        if (at > 0 && half->stations[At(at - 1)] == station) continue;
        leftOut[At(nLeftOut)] = station;
        MarkNeeded(first, half + 1, last, nMeeting, nOwnEnd, leftOut, nLeftOut + 1, marks);
    }
}

}  // namespace

void AppendNeeded(const CFoundPlan* first, const CFoundPlan* last, int nMeeting, int nOwnEnd,
                  std::vector<CFoundPlan>& kept) {
    if (last - first <= 1) {
        kept.insert(kept.end(), first, last);
        return;
    }
    std::vector<char> marks(static_cast<std::size_t>(last - first), 0);
    CLeftOut leftOut{};
    MarkNeeded(first, first, last, nMeeting, nOwnEnd, leftOut, 0, marks);
    for (const CFoundPlan* half = first; half != last; ++half) {
        if (marks[static_cast<std::size_t>(half - first)]) kept.push_back(*half);
    }
}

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

// Once a half fits the best half of the other side, no later half joins
// into a better plan: it comes after this one with that best half, and
// after that with any other.
bool BestJoined(const CPlanKeys& keys, const CFoundPlan* toFirst, const CFoundPlan* toLast,
                const CFoundPlan* fromFirst, const CFoundPlan* fromLast, bool bChange, int nMetres, CFoundPlan& best) {
    bool found = false;
    for (const CFoundPlan* to = toFirst; to != toLast; ++to) {
        const CFoundPlan* from = fromFirst;
        while (from != fromLast && !Fit(*to, *from, bChange)) ++from;
        if (from == fromLast) continue;
        const CFoundPlan whole = Joined(*to, *from, nMetres);
        if (!found || keys.Compare(whole, best) < 0) best = whole;
        found = true;
        if (from == fromFirst) break;
    }
    return found;
}

}  // namespace ranked_plans
