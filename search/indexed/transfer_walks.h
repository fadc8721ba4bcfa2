// The walks over the route index that the levels share. Each visits only
// routes that can still lead to an answer line, in the loop order of the
// level that uses it, so a level's cost follows the number of lines it writes
// rather than the square of the table's size.
#pragma once

#include <cstddef>
#include <vector>

#include "search/index/route_index.h"
#include "search/indexed/station_filing.h"

namespace indexed_search {

using CTransfer = CRouteIndex::CTransfer;

// The station FindTransferStop(nFrom, nTo) names, or kNoStop when it answers
// the empty string (no shared station, or a shared station with no name).
inline int TransferStop(const CRouteIndex& index, int nFrom, int nTo) {
    const CTransfer* transfer = index.FindTransfer(nFrom, nTo);
    return transfer && transfer->nStopHere != CRouteIndex::kEmptyStop ? transfer->nStopHere : CRouteIndex::kNoStop;
}

// The same station found from the other route's transfers: the entry for
// nFrom among nTo's, whose reverse station FindTransferStop(nFrom, nTo) is.
// For many routes nFrom towards one route nTo, only nTo's transfers are
// worked out.
inline int TransferStopSeenFrom(const CRouteIndex& index, int nFrom, int nTo) {
    const CTransfer* transfer = index.FindTransfer(nTo, nFrom);
    return transfer && transfer->nStopThere != CRouteIndex::kEmptyStop ? transfer->nStopThere : CRouteIndex::kNoStop;
}

// Routes as a list and, by route, whether a route is on it.
class CRouteSet {
public:
    explicit CRouteSet(int nRouteCount) : m_isMember(static_cast<std::size_t>(nRouteCount), 0) {}
    // Adds the route unless it is there already; true when it was added.
    bool Add(int nRoute) {
        char& member = m_isMember[static_cast<std::size_t>(nRoute)];
        if (member) return false;
        member = 1;
        m_routes.push_back(nRoute);
        return true;
    }
    bool Holds(int nRoute) const { return m_isMember[static_cast<std::size_t>(nRoute)] != 0; }
    const std::vector<int>& Routes() const { return m_routes; }

private:
    std::vector<int> m_routes;
    std::vector<char> m_isMember;
};

// Every route sharing a station with one of the routes: all that a route
// next to them can be, found without working out anyone's transfers.
CRouteSet RoutesMeeting(const CRouteIndex& index, const std::vector<int>& routes);
// The routes of the set that share a station with one of the routes.
std::vector<int> MembersMeeting(const CRouteIndex& index, const CRouteSet& set, const std::vector<int>& routes);

// visit(a, b) for every route that both lists hold, a and b being its entries
// in the first and the second list; by ascending or descending route.
template <typename Visit>
void ForEachCommonPartner(const std::vector<CTransfer>& first, const std::vector<CTransfer>& second, bool bDescending,
                          Visit&& visit) {
    if (bDescending) {
        auto a = first.rbegin(), b = second.rbegin();
        while (a != first.rend() && b != second.rend()) {
            if (a->nRoute > b->nRoute) {
                ++a;
            } else if (b->nRoute > a->nRoute) {
                ++b;
            } else {
                visit(*a++, *b++);
            }
        }
    } else {
        auto a = first.begin(), b = second.begin();
        while (a != first.end() && b != second.end()) {
            if (a->nRoute < b->nRoute) {
                ++a;
            } else if (b->nRoute < a->nRoute) {
                ++b;
            } else {
                visit(*a++, *b++);
            }
        }
    }
}

// One step of an itinerary: the route ridden next and the station where the
// rider changes onto it.
struct CLeg {
    int nRoute;
    int nStop;
};

}  // namespace indexed_search
