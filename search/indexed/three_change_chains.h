// The itineraries of the three-change level, J to K to M to L: J a start
// route, L an end route, each step the station where the rider changes.
// They are found from the ends inwards, so that no step works out the
// transfers of a route that cannot lead to a line: the level's cost follows
// the routes around its two ends and the lines it writes, however many
// routes a hub station on the way may have.
#pragma once

#include <cstddef>
#include <vector>

#include "search/indexed/transfer_walks.h"

namespace indexed_search {

class CThreeChangeChains {
public:
    // startRoutes are the routes J in the order the level visits them,
    // endRoutes the routes L; each route once. K, M and L come by ascending
    // or descending index (an end list of several routes is in that order).
    void Build(const CRouteIndex& index, const std::vector<int>& startRoutes, const std::vector<int>& endRoutes,
               bool bDescending);

    // walk(J, T0, K, T1, M, T2, L) for every itinerary, where
    // T0 = FindTransferStop(J, K), T1 = FindTransferStop(K, M) and
    // T2 = FindTransferStop(M, L): J in the order Build was given, then K,
    // then M, then L.
    template <typename Walk>
    void ForEach(Walk&& walk) const {
        for (std::size_t group = 0; group < m_first.GetCount(); ++group) {
            const int j = m_first.From(group);
            for (const CChainLeg* first = m_first.Begin(group); first != m_first.End(group); ++first) {
                for (const CChainLeg* middle = m_middle.Begin(first->nNext); middle != m_middle.End(first->nNext);
                     ++middle) {
                    for (const CChainLeg* last = m_final.Begin(middle->nNext); last != m_final.End(middle->nNext);
                         ++last) {
                        walk(j, first->nStop, first->nRoute, middle->nStop, middle->nRoute, last->nStop,
                             last->nRoute);
                    }
                }
            }
        }
    }

private:
    // One step: the route ridden next, the station where the rider changes
    // onto it, and the group of that route's own legs in the next table.
    struct CChainLeg {
        int nRoute;
        int nStop;
        std::size_t nNext;
    };

    // The legs of one step, a group for each route they leave from that has
    // any, each group by the route they lead to.
    class CLegGroups {
    public:
        // The legs from each route of walked, in that order, to the routes
        // filed, found by walking it over them: the station of each leg is
        // FindTransferStop(from, to), and its next group the position of the
        // route it leads to in the filing.
        void Fill(const CRouteIndex& index, CStationFiling& filed, const std::vector<int>& walked, bool bDescending);

        std::size_t GetCount() const { return m_from.size(); }
        int From(std::size_t nGroup) const { return m_from[nGroup]; }
        // The routes the groups leave from, in the groups' order: filed for
        // the step before, so that a position in that filing is a group here.
        const std::vector<int>& FromRoutes() const { return m_from; }
        const CChainLeg* Begin(std::size_t nGroup) const { return m_legs.data() + m_start[nGroup]; }
        const CChainLeg* End(std::size_t nGroup) const { return m_legs.data() + m_start[nGroup + 1]; }

    private:
        std::vector<int> m_from;
        std::vector<std::size_t> m_start{0};
        std::vector<CChainLeg> m_legs;
    };

    void BuildLegs(const CRouteIndex& index, const std::vector<int>& startRoutes, const std::vector<int>& endRoutes,
                   bool bDescending);

    CLegGroups m_first;    // from J: (K, T0)
    CLegGroups m_middle;   // from K: (M, T1)
    CLegGroups m_final;    // from M: (L, T2)
};

}  // namespace indexed_search
