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

    // Only the routes K next to a start route are ever walked through. Their
    // legs to M can be found from either side; whichever side has fewer
    // entries to look at is taken.
    std::vector<char> isMiddle(static_cast<std::size_t>(count), 0);
    std::vector<int> middles;
    std::size_t fromStart = 0, fromEnd = 0;
    for (int start : startRoutes) {
        for (const CTransfer& t : index.Transfers(start)) {
            char& mark = isMiddle[static_cast<std::size_t>(t.nRoute)];
            if (mark || t.nStopHere == CRouteIndex::kEmptyStop) continue;
            mark = 1;
            middles.push_back(t.nRoute);
            fromStart += index.Transfers(t.nRoute).size();
        }
    }
    for (int route = 0; route < count; ++route) {
        if (!m_final.IsEmpty(route)) fromEnd += index.Transfers(route).size();
    }
    if (fromStart < fromEnd) {
        BuildMiddleFromStart(index, middles, bDescending);
    } else {
        BuildMiddleFromEnd(index, isMiddle, bDescending);
    }
}

// For each K, its own entries in M order: FindTransferStop(K, M) is the
// station of K's entry.
void CChainTails::BuildMiddleFromStart(const CRouteIndex& index, const std::vector<int>& middles, bool bDescending) {
    m_middle.Build(index.GetRouteCount(), [&](auto&& add) {
        for (int middle : middles) {
            auto addTo = [&](const CTransfer& t) {
                if (t.nStopHere != CRouteIndex::kEmptyStop && !m_final.IsEmpty(t.nRoute))
                    add(middle, CLeg{t.nRoute, t.nStopHere});
            };
            const std::vector<CTransfer>& transfers = index.Transfers(middle);
            if (bDescending) {
                for (auto t = transfers.rbegin(); t != transfers.rend(); ++t) addTo(*t);
            } else {
                for (const CTransfer& t : transfers) addTo(t);
            }
        }
    });
}

// For each M that meets an end route, in M order, its entries for the
// routes K: FindTransferStop(K, M) is the reverse station of M's entry.
void CChainTails::BuildMiddleFromEnd(const CRouteIndex& index, const std::vector<char>& isMiddle, bool bDescending) {
    const int count = index.GetRouteCount();
    m_middle.Build(count, [&](auto&& add) {
        auto addFrom = [&](int next) {
            if (m_final.IsEmpty(next)) return;
            for (const CTransfer& t : index.Transfers(next)) {
                if (t.nStopThere != CRouteIndex::kEmptyStop && isMiddle[static_cast<std::size_t>(t.nRoute)])
                    add(t.nRoute, CLeg{next, t.nStopThere});
            }
        };
        if (bDescending) {
            for (int next = count - 1; next >= 0; --next) addFrom(next);
        } else {
            for (int next = 0; next < count; ++next) addFrom(next);
        }
    });
}

}  // namespace indexed_search
