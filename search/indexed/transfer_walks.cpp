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
// found station by station rather than from the transfers of every K or M
// (each of which may meet thousands of routes at a hub): the routes M are
// filed under their stations, and each K's stations, walked in riding order,
// meet them there. The first station at which K meets an M is
// FindTransferStop(K, M); later ones are passed over. So the work is the
// stations of the Ks and Ms and the legs found, each of which leads to an
// answer line.
void CChainTails::BuildMiddle(const CRouteIndex& index, const std::vector<int>& middles, bool bDescending) {
    const int count = index.GetRouteCount();
    const std::size_t stops = static_cast<std::size_t>(index.GetStopCount());
    std::vector<unsigned> start(stops + 1, 0);
    std::vector<int> lastRoute(stops, -1);
    auto forEachDistinctStop = [&](int route, auto&& visit) {
        for (const int* stop = index.StopsBegin(route); stop != index.StopsEnd(route); ++stop) {
            int& last = lastRoute[static_cast<std::size_t>(*stop)];
            if (last == route) continue;
            last = route;
            visit(static_cast<std::size_t>(*stop));
        }
    };
    for (int next = 0; next < count; ++next) {
        if (!m_final.IsEmpty(next)) forEachDistinctStop(next, [&](std::size_t stop) { ++start[stop + 1]; });
    }
    for (std::size_t i = 1; i <= stops; ++i) start[i] += start[i - 1];
    std::vector<int> filed(start.back());
    std::vector<unsigned> cursor(start.begin(), start.end() - 1);
    std::fill(lastRoute.begin(), lastRoute.end(), -1);
    for (int next = 0; next < count; ++next) {
        if (!m_final.IsEmpty(next)) forEachDistinctStop(next, [&](std::size_t stop) { filed[cursor[stop]++] = next; });
    }

    struct CMiddleLeg {
        int nFrom;
        CLeg leg;
    };
    std::vector<CMiddleLeg> legs;
    std::vector<int> metBy(static_cast<std::size_t>(count), -1);
    for (int middle : middles) {
        const std::size_t first = legs.size();
        for (const int* stop = index.StopsBegin(middle); stop != index.StopsEnd(middle); ++stop) {
            const std::size_t at = static_cast<std::size_t>(*stop);
            for (unsigned i = start[at]; i < start[at + 1]; ++i) {
                int& met = metBy[static_cast<std::size_t>(filed[i])];
                if (met == middle) continue;
                met = middle;
                // An empty name first means FindTransferStop answers none.
                if (*stop != CRouteIndex::kEmptyStop) legs.push_back({middle, CLeg{filed[i], *stop}});
            }
        }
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
