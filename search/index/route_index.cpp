// Building and following the route index.
#include "search/index/route_index.h"

#include <algorithm>

#include "framework/core/exceptions.h"

CRouteIndex::CRouteIndex() {
    m_routeStopStart.push_back(0);
    InternStop(CString());
}

void CRouteIndex::Synchronize(const CRouteTable& table) {
    try {
        WithLibraryOutOfMemory([&] {
            const int count = table.GetRouteCount();
            if (&table != m_pTable || table.GetGeneration() != m_nGeneration || count < GetRouteCount()) Reset(table);
            for (int route = GetRouteCount(); route < count; ++route) AddRouteStops(*table.GetRoute(route), route);
        });
    } catch (...) {
        // Memory ran out half-way: the next search must not trust what was
        // built, so it starts again from an empty index.
        m_pTable = nullptr;
        throw;
    }
}

void CRouteIndex::EnsureTransfers() {
    const int nFirst = static_cast<int>(m_transfers.size());
    if (nFirst >= GetRouteCount()) return;
    // Every pair of routes meeting at a station is an entry; a station that
    // n routes serve makes up to n * n of them. Real cities stay below a
    // million; a table where thousands of routes meet at one place would
    // need gigabytes, so it is refused as out of memory before anything is
    // allocated, and the search answers by the plain scans instead.
    if (TransferPairBound() > kMaxTransferPairs) throw CMemoryException();
    try {
        WithLibraryOutOfMemory([&] { AddTransfers(nFirst, GetRouteCount()); });
    } catch (...) {
        m_pTable = nullptr;  // as in Synchronize: start again next time
        throw;
    }
}

unsigned long long CRouteIndex::TransferPairBound() const {
    unsigned long long bound = 0;
    for (const std::vector<int>& routes : m_stopRoutes) bound += 1ULL * routes.size() * routes.size();
    return bound;
}

int CRouteIndex::FindStop(const CString& strName) const {
    const auto found = m_stopIds.find(strName.Bytes());
    return found == m_stopIds.end() ? kNoStop : found->second;
}

bool CRouteIndex::Serves(int nRoute, int nStop) const {
    const std::vector<int>& routes = RoutesServing(nStop);
    return std::binary_search(routes.begin(), routes.end(), nRoute);
}

const CRouteIndex::CTransfer* CRouteIndex::FindTransfer(int nFrom, int nTo) const {
    const std::vector<CTransfer>& transfers = Transfers(nFrom);
    const auto found = std::lower_bound(transfers.begin(), transfers.end(), nTo,
                                        [](const CTransfer& t, int nRoute) { return t.nRoute < nRoute; });
    return found != transfers.end() && found->nRoute == nTo ? &*found : nullptr;
}

int CRouteIndex::FindRouteByName(const CString& strName) const {
    const auto found = m_firstRouteByName.find(strName.Bytes());
    return found == m_firstRouteByName.end() ? -1 : found->second;
}

void CRouteIndex::Reset(const CRouteTable& table) {
    *this = CRouteIndex();
    m_pTable = &table;
    m_nGeneration = table.GetGeneration();
}

int CRouteIndex::InternStop(const CString& strName) {
    const auto inserted = m_stopIds.emplace(strName.Bytes(), GetStopCount());
    if (inserted.second) {
        m_stopNames.push_back(strName);
        m_stopRoutes.emplace_back();
    }
    return inserted.first->second;
}

void CRouteIndex::AddRouteStops(const CRouteInfo& route, int nRoute) {
    m_firstRouteByName.emplace(route.m_strName.Bytes(), nRoute);
    const int count = route.m_arrStops.GetSize();
    for (int i = 0; i < count; ++i) {
        const int stop = InternStop(route.m_arrStops.GetAt(i));
        m_routeStops.push_back(stop);
        std::vector<int>& serving = m_stopRoutes[static_cast<std::size_t>(stop)];
        // A route listing a station twice serves it once.
        if (serving.empty() || serving.back() != nRoute) serving.push_back(nRoute);
    }
    m_routeStopStart.push_back(m_routeStops.size());
}

// The routes from nLowestPartner up that share a station with nRoute, each
// with the first station of nRoute, in its riding order, that it serves: the
// station FindTransferStop(nRoute, partner) answers. Sorted by partner.
void CRouteIndex::CollectTransfers(int nRoute, int nLowestPartner, std::vector<unsigned>& seen, unsigned nStamp,
                                   std::vector<CTransfer>& found) const {
    found.clear();
    const std::size_t end = m_routeStopStart[static_cast<std::size_t>(nRoute) + 1];
    for (std::size_t i = m_routeStopStart[static_cast<std::size_t>(nRoute)]; i < end; ++i) {
        const int stop = m_routeStops[i];
        const std::vector<int>& serving = m_stopRoutes[static_cast<std::size_t>(stop)];
        for (auto partner = serving.rbegin(); partner != serving.rend() && *partner >= nLowestPartner; ++partner) {
            unsigned& mark = seen[static_cast<std::size_t>(*partner)];
            if (mark == nStamp) continue;
            mark = nStamp;
            found.push_back({*partner, stop, kNoStop});
        }
    }
    std::sort(found.begin(), found.end(), [](const CTransfer& a, const CTransfer& b) { return a.nRoute < b.nRoute; });
}

// Takes in the transfers of routes nFirst to nEnd - 1, whose stations are in
// already (nEnd is every route the index holds). Every pair of routes that involves a
// new route gets both of its entries: a new route is scanned against all
// routes, and an older route that shares a station with a new one is scanned
// against the new routes only. Each route's list is grown to its exact size.
void CRouteIndex::AddTransfers(int nFirst, int nEnd) {
    m_transfers.resize(static_cast<std::size_t>(nEnd));

    std::vector<unsigned> seen(static_cast<std::size_t>(nEnd), 0);
    unsigned stamp = 0;
    std::vector<CTransfer> found;
    std::vector<int> olderPartners;
    for (int route = nFirst; route < nEnd; ++route) {
        CollectTransfers(route, 0, seen, ++stamp, found);
        m_transfers[static_cast<std::size_t>(route)].assign(found.begin(), found.end());
        for (const CTransfer& t : found) {
            if (t.nRoute < nFirst) olderPartners.push_back(t.nRoute);
        }
    }
    std::sort(olderPartners.begin(), olderPartners.end());
    olderPartners.erase(std::unique(olderPartners.begin(), olderPartners.end()), olderPartners.end());

    // Where each changed route's new entries begin.
    std::vector<std::size_t> firstNew(static_cast<std::size_t>(nEnd), 0);
    for (int route : olderPartners) {
        CollectTransfers(route, nFirst, seen, ++stamp, found);
        std::vector<CTransfer>& transfers = m_transfers[static_cast<std::size_t>(route)];
        firstNew[static_cast<std::size_t>(route)] = transfers.size();
        transfers.reserve(transfers.size() + found.size());
        transfers.insert(transfers.end(), found.begin(), found.end());
    }

    // Each new entry's reverse station is the partner's entry for this
    // route. Sharing a station is symmetric, so visiting the changed routes
    // by ascending index meets every partner's new entries in their own
    // ascending order: a cursor per partner finds each without a search.
    std::vector<int> changed(olderPartners);
    for (int route = nFirst; route < nEnd; ++route) changed.push_back(route);
    std::vector<std::size_t> cursor(firstNew);
    for (int route : changed) {
        std::vector<CTransfer>& transfers = m_transfers[static_cast<std::size_t>(route)];
        for (std::size_t i = firstNew[static_cast<std::size_t>(route)]; i < transfers.size(); ++i) {
            CTransfer& t = transfers[i];
            const std::size_t partner = static_cast<std::size_t>(t.nRoute);
            t.nStopThere = m_transfers[partner][cursor[partner]++].nStopHere;
        }
    }
}
