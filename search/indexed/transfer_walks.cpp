// Building the tails of the three-change itineraries.
#include "search/indexed/transfer_walks.h"

#include "framework/core/exceptions.h"

namespace indexed_search {

template <typename Generate>
void CChainTails::CLegTable::Build(int nRoutes, Generate&& generate) {
    m_start.assign(static_cast<std::size_t>(nRoutes) + 1, 0);
    generate([this](int nFrom, CLeg) { ++m_start[static_cast<std::size_t>(nFrom) + 1]; });
    for (std::size_t i = 1; i < m_start.size(); ++i) m_start[i] += m_start[i - 1];
    m_legs.resize(m_start.back());
    std::vector<std::size_t> next(m_start.begin(), m_start.end() - 1);
    generate([this, &next](int nFrom, CLeg leg) { m_legs[next[static_cast<std::size_t>(nFrom)]++] = leg; });
}

void CChainTails::Build(const CRouteIndex& index, const std::vector<int>& startRoutes,
                        const std::vector<int>& endRoutes, bool bDescending) {
    WithLibraryOutOfMemory([&] { BuildLegs(index, startRoutes, endRoutes, bDescending); });
}

void CChainTails::BuildLegs(const CRouteIndex& index, const std::vector<int>& startRoutes,
                            const std::vector<int>& endRoutes, bool bDescending) {
    const int count = index.GetRouteCount();
    // An entry's reverse station is FindTransferStop(partner, owner): from
    // the end route's entries, the station each M names towards it.
    m_final.Build(count, [&](auto&& add) {
        for (int end : endRoutes) {
            for (const CTransfer& t : index.Transfers(end)) {
                if (t.nStopThere != CRouteIndex::kEmptyStop) add(t.nRoute, CLeg{end, t.nStopThere});
            }
        }
    });

    // Only the routes K next to a start route are ever walked through.
    std::vector<char> isMiddle(static_cast<std::size_t>(count), 0);
    std::vector<int> middles;
    for (int start : startRoutes) {
        for (const CTransfer& t : index.Transfers(start)) {
            char& mark = isMiddle[static_cast<std::size_t>(t.nRoute)];
            if (mark || t.nStopHere == CRouteIndex::kEmptyStop) continue;
            mark = 1;
            middles.push_back(t.nRoute);
        }
    }
    BuildMiddle(index, middles, bDescending);
}

// The legs K to M, for K next to a start route and M next to an end route,
// found station by station (CStationFiling) rather than from the transfers
// of every K or M, each of which may meet thousands of routes at a hub. Every
// leg found leads to an answer line.
void CChainTails::BuildMiddle(const CRouteIndex& index, const std::vector<int>& middles, bool bDescending) {
    const int count = index.GetRouteCount();
    CStationFiling nextToEnd;
    nextToEnd.BuildWhere(index, [&](int route) { return !m_final.IsEmpty(route); });
    struct CMiddleLeg {
        int nFrom;
        CLeg leg;
    };
    std::vector<CMiddleLeg> legs;
    for (int middle : middles) {
        const std::size_t first = legs.size();
        nextToEnd.Walk(index, middle, [&](int next, int stop) {
            // An empty name first means FindTransferStop answers none.
            if (stop != CRouteIndex::kEmptyStop) legs.push_back({middle, CLeg{next, stop}});
        });
        std::sort(legs.begin() + static_cast<std::ptrdiff_t>(first), legs.end(),
                  [bDescending](const CMiddleLeg& a, const CMiddleLeg& b) {
                      return bDescending ? a.leg.nRoute > b.leg.nRoute : a.leg.nRoute < b.leg.nRoute;
                  });
    }
    m_middle.Build(count, [&](auto&& add) {
        for (const CMiddleLeg& leg : legs) add(leg.nFrom, leg.leg);
    });
}

}  // namespace indexed_search
