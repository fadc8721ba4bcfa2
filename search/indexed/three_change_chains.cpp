// Building the itineraries of the three-change level.
#include "search/indexed/three_change_chains.h"

#include <algorithm>

#include "framework/core/exceptions.h"

namespace indexed_search {

void CThreeChangeChains::Build(const CRouteIndex& index, const std::vector<int>& startRoutes,
                               const std::vector<int>& endRoutes, bool bDescending) {
    WithLibraryOutOfMemory([&] { BuildLegs(index, startRoutes, endRoutes, bDescending); });
}

// A route K of a line meets a start route and a route M that meets an end
// route; M meets an end route and such a K. So K and M are sought only
// among those, the smaller side first: a start at a hub may have tens of
// thousands of routes near it and an end on the edge of the network a dozen.
// Then the legs are found from the end inwards, each step walking over the
// routes the step after it gave legs to, so the middle and first steps find
// only legs of lines.
void CThreeChangeChains::BuildLegs(const CRouteIndex& index, const std::vector<int>& startRoutes,
                                   const std::vector<int>& endRoutes, bool bDescending) {
    const CRouteSet nearStart = RoutesMeeting(index, startRoutes);
    const CRouteSet nearEnd = RoutesMeeting(index, endRoutes);
    std::vector<int> middles, lasts;
    if (StopCount(index, nearEnd.Routes()) <= StopCount(index, nearStart.Routes())) {
        middles = MembersMeeting(index, nearStart, nearEnd.Routes());
        lasts = MembersMeeting(index, nearEnd, middles);
    } else {
        lasts = MembersMeeting(index, nearEnd, nearStart.Routes());
        middles = MembersMeeting(index, nearStart, lasts);
    }

    CStationFiling filed;
    filed.Build(index, endRoutes, lasts);
    m_final.Fill(index, filed, lasts, bDescending);
    filed.Build(index, m_final.FromRoutes(), middles);
    m_middle.Fill(index, filed, middles, bDescending);
    filed.Build(index, m_middle.FromRoutes(), startRoutes);
    m_first.Fill(index, filed, startRoutes, bDescending);
}

void CThreeChangeChains::CLegGroups::Fill(const CRouteIndex& index, CStationFiling& filed,
                                          const std::vector<int>& walked, bool bDescending) {
    m_from.clear();
    m_start.assign(1, 0);
    m_legs.clear();
    for (int from : walked) {
        const std::size_t first = m_legs.size();
        filed.WalkByPosition(index, from, [&](std::size_t position, int stop) {
            // An empty name first means FindTransferStop answers none.
            if (stop != CRouteIndex::kEmptyStop) m_legs.push_back({filed.FiledRoute(position), stop, position});
        });
        if (m_legs.size() == first) continue;
        std::sort(m_legs.begin() + static_cast<std::ptrdiff_t>(first), m_legs.end(),
                  [bDescending](const CChainLeg& a, const CChainLeg& b) {
                      return bDescending ? a.nRoute > b.nRoute : a.nRoute < b.nRoute;
                  });
        m_from.push_back(from);
        m_start.push_back(m_legs.size());
    }
}

}  // namespace indexed_search
