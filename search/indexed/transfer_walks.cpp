// Building the tails of the three-change itineraries.
#include "search/indexed/transfer_walks.h"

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

void CChainTails::Build(const CRouteIndex& index, const std::vector<int>& endRoutes, bool bDescending) {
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
    m_middle.Build(count, [&](auto&& add) {
        auto addFrom = [&](int middle) {
            if (m_final.IsEmpty(middle)) return;
            for (const CTransfer& t : index.Transfers(middle)) {
                if (t.nStopThere != CRouteIndex::kEmptyStop) add(t.nRoute, CLeg{middle, t.nStopThere});
            }
        };
        if (bDescending) {
            for (int middle = count - 1; middle >= 0; --middle) addFrom(middle);
        } else {
            for (int middle = 0; middle < count; ++middle) addFrom(middle);
        }
    });
}

}  // namespace indexed_search
