// Building and following the route index.
#include "search/index/route_index.h"

#include <algorithm>
#include <functional>

#include "framework/core/exceptions.h"

// Keeps the route table as flat arrays of ids and answers the searches' questions from them. Each
// start array has one entry more than it has items, so item i owns the range from start[i] up to
// start[i + 1]. Synchronize must run before any query: it drops the last search's transfers, then
// resets or extends the arrays through AddRoutes, InternStop and RebuildServing. Transfers are
// worked out on request inside const methods, so a query can change the shared cache. A fresh
// index holds no routes and one station, the empty name, with an empty serving range.
CRouteIndex::CRouteIndex() {
    m_routeStopStart.push_back(0);
    m_servingStart.push_back(0);
    InternStop(CString());
    m_servingStart.push_back(0);
}

void CRouteIndex::Synchronize(const CRouteTable& table) {
    // Needed even when the table has only grown: a kept list would lack the partners among the new
    // routes.
    ForgetTransfers();
    try {
        WithLibraryOutOfMemory([&] {
            const int count = table.GetRouteCount();
            // The null pointer left by a failed run also differs from &table, so it leads to a
            // Reset here.
            if (&table != m_pTable || table.GetGeneration() != m_nGeneration || count < GetRouteCount()) Reset(table);
            // With 120 routes indexed and 123 in the table this adds 120 to 122; after a Reset the
            // count is 0 and all 123 are read.
            if (count > GetRouteCount()) AddRoutes(table, GetRouteCount(), count);
        });
    } catch (...) {
        // Memory ran out half-way: the next search must not trust what was
        // built, so it starts again from an empty index.
        m_pTable = nullptr;
        throw;
    }
}

void CRouteIndex::Reset(const CRouteTable& table) {
    *this = CRouteIndex();
    // Set after the assignment above, which clears both the pointer and the generation.
    m_pTable = &table;
    m_nGeneration = table.GetGeneration();
}

// nFirst must equal the current route count, because names and offsets are pushed at the end and a
// route's index is its place there.
void CRouteIndex::AddRoutes(const CRouteTable& table, int nFirst, int nEnd) {
    std::size_t entries = m_routeStops.size();
    for (int route = nFirst; route < nEnd; ++route) entries += static_cast<std::size_t>(table.GetRoute(route)->m_arrStops.GetSize());
    m_routeStops.reserve(entries);
    m_routeStopStart.reserve(static_cast<std::size_t>(nEnd) + 1);
    m_routeNames.reserve(static_cast<std::size_t>(nEnd));
    for (int route = nFirst; route < nEnd; ++route) {
        const CRouteInfo& info = *table.GetRoute(route);
        m_routeNames.push_back(info.m_strName);
        // The name has to be in m_routeNames first, since Insert reads it by id. A repeated name
        // keeps the earlier route's index.
        m_firstRouteByName.Insert(route, m_routeNames);
        const int count = info.m_arrStops.GetSize();
        for (int i = 0; i < count; ++i) m_routeStops.push_back(InternStop(info.m_arrStops.GetAt(i)));
        // One route's end is the next one's start: routes of 3 and 2 stations give 0, 3, 5.
        m_routeStopStart.push_back(m_routeStops.size());
    }
    // Rebuilt whole, because a new route may belong at the end of any station's range, in the
    // middle of the array.
    RebuildServing();
    m_transferSlot.assign(static_cast<std::size_t>(nEnd), -1);
    m_partnerAt.assign(static_cast<std::size_t>(nEnd), -1);
}

// The name is pushed provisionally so that the table can compare it by id. With 5 names held, a
// name already known as 2 is pushed as 5, Insert answers 2, and the copy is popped.
int CRouteIndex::InternStop(const CString& strName) {
    const int id = GetStopCount();
    m_stopNames.push_back(strName);
    const int found = m_stopIds.Insert(id, m_stopNames);
    if (found != id) m_stopNames.pop_back();
    return found;
}

// The station lists are laid out one after the other, each in route order:
// counted first, then filled. A route listing a station twice serves it
// once, from the first time it stops there.
void CRouteIndex::RebuildServing() {
    const std::size_t stops = m_stopNames.size();
    const int routes = GetRouteCount();
    m_serving = std::vector<CServing>();
    // Counts go one place to the right, so the running sum turns them into starts: stations with
    // 2, 0 and 3 routes give 0, 2, 0, 3 and then 0, 2, 2, 5.
    std::vector<unsigned> start(stops + 1, 0);
    std::vector<int> lastRoute(stops, -1);
    for (int route = 0; route < routes; ++route) {
        for (const int* stop = StopsBegin(route); stop != StopsEnd(route); ++stop) {
            if (lastRoute[Index(*stop)] == route) continue;
            lastRoute[Index(*stop)] = route;
            ++start[Index(*stop) + 1];
        }
    }
    for (std::size_t i = 1; i <= stops; ++i) start[i] += start[i - 1];
    m_serving.resize(start.back());
    // Each station's next free place; a copy, so that the starts themselves stay unchanged.
    std::vector<unsigned> next(start.begin(), start.end() - 1);
    // Without this, a station served by a single route would still carry that route's mark and
    // lose its entry in the second pass.
    std::fill(lastRoute.begin(), lastRoute.end(), -1);
    for (int route = 0; route < routes; ++route) {
        const int* first = StopsBegin(route);
        for (const int* stop = first; stop != StopsEnd(route); ++stop) {
            if (lastRoute[Index(*stop)] == route) continue;
            lastRoute[Index(*stop)] = route;
            // Routes are taken in ascending order, so each range comes out sorted by route, which
            // Serves relies on.
            m_serving[next[Index(*stop)]++] = {route, static_cast<int>(stop - first)};
        }
    }
    m_servingStart = std::move(start);
}

// The empty name is found as id 0 even if no route lists it.
int CRouteIndex::FindStop(const CString& strName) const {
    const int id = m_stopIds.Find(strName.View(), m_stopNames);
    return id < 0 ? kNoStop : id;
}

std::vector<int> CRouteIndex::RoutesServing(int nStop) const {
    std::vector<int> routes;
    for (const CServing* s = ServingBegin(nStop); s != ServingEnd(nStop); ++s) routes.push_back(s->nRoute);
    return routes;
}

// Only the route is compared, so the 0 given as position plays no part. nStop must be a real id,
// not kNoStop.
bool CRouteIndex::Serves(int nRoute, int nStop) const {
    return std::binary_search(ServingBegin(nStop), ServingEnd(nStop), CServing{nRoute, 0},
                              [](const CServing& a, const CServing& b) { return a.nRoute < b.nRoute; });
}

int CRouteIndex::FindRouteByName(const CString& strName) const {
    return m_firstRouteByName.Find(strName.View(), m_routeNames);
}

const std::vector<CRouteIndex::CTransfer>& CRouteIndex::Transfers(int nRoute) const {
    int& slot = m_transferSlot[Index(nRoute)];
    if (slot < 0) {
        WithLibraryOutOfMemory([&] {
            m_transferRoutes.reserve(m_transferRoutes.size() + 1);
            // A deque keeps references to earlier lists valid as it grows, so a caller may hold
            // the transfers of two routes at once.
            m_transfers.emplace_back();
            ComputeTransfers(nRoute, m_transfers.back());
            m_transfers.back().shrink_to_fit();
        });
        // Set only after the list is complete; if computing it throws, the slot stays -1 and the
        // next request starts afresh.
        slot = static_cast<int>(m_transfers.size()) - 1;
        m_transferRoutes.push_back(nRoute);
    }
    return m_transfers[Index(slot)];
}

// May compute the whole list of nFrom first; the pointer is good until the next Synchronize.
const CRouteIndex::CTransfer* CRouteIndex::FindTransfer(int nFrom, int nTo) const {
    const std::vector<CTransfer>& transfers = Transfers(nFrom);
    const auto found = std::lower_bound(transfers.begin(), transfers.end(), nTo,
                                        [](const CTransfer& t, int nRoute) { return t.nRoute < nRoute; });
    return found != transfers.end() && found->nRoute == nTo ? &*found : nullptr;
}

// Walks the route's stations in riding order and the routes serving each:
// the first station a partner is met at is FindTransferStop(route, partner),
// and the partner's own earliest place among the shared stations gives
// FindTransferStop(partner, route).
void CRouteIndex::ComputeTransfers(int nRoute, std::vector<CTransfer>& found) const {
    found.clear();
    try {
        for (const int* stop = StopsBegin(nRoute); stop != StopsEnd(nRoute); ++stop) {
            for (const CServing* s = ServingBegin(*stop); s != ServingEnd(*stop); ++s) {
                // The partner's place in found, or -1 before it is first met.
                int& at = m_partnerAt[Index(s->nRoute)];
                if (at < 0) {
                    at = static_cast<int>(found.size());
                    found.push_back({s->nRoute, *stop, s->nPosition});
                } else if (s->nPosition < found[Index(at)].nStopThere) {
                    // Until the last loop nStopThere is a position, not an id. For stations 9, 4
                    // here and 7, 4, 9 on the partner, 9 is met first at position 2, then 4 lowers
                    // it to 1; the result is nStopHere 9, nStopThere 4.
                    found[Index(at)].nStopThere = s->nPosition;
                }
            }
        }
    } catch (...) {
        for (const CTransfer& t : found) m_partnerAt[Index(t.nRoute)] = -1;
        throw;
    }
    for (CTransfer& t : found) {
        m_partnerAt[Index(t.nRoute)] = -1;
        t.nStopThere = m_routeStops[m_routeStopStart[Index(t.nRoute)] + Index(t.nStopThere)];
    }
    // Entries were in order of meeting; FindTransfer's binary search needs them by route.
    std::sort(found.begin(), found.end(), [](const CTransfer& a, const CTransfer& b) { return a.nRoute < b.nRoute; });
}

void CRouteIndex::ForgetTransfers() {
    // Clears just the slots that were used, so the cost follows the last search's requests, not
    // the table's size.
    for (int route : m_transferRoutes) m_transferSlot[Index(route)] = -1;
    m_transferRoutes = std::vector<int>();
    m_transfers = std::deque<std::vector<CTransfer>>();
}

int CRouteIndex::CNameTable::Find(std::string_view name, const std::vector<CString>& names) const {
    if (m_slots.empty()) return -1;
    // Sizes are powers of two, so the mask wraps the probe: in 64 slots, 63 is followed by 0.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(name) & mask;; slot = (slot + 1) & mask) {
        const int id = m_slots[slot];
        // A free slot ends the probe and its -1 is itself the answer; Insert leaves at least half
        // the slots free, so one is always reached.
        if (id < 0 || names[Index(id)].View() == name) return id;
    }
}

int CRouteIndex::CNameTable::Insert(int nId, const std::vector<CString>& names) {
    // The first insert makes 64 slots. The 33rd name finds 66 > 64, asks for 66 and gets 256.
    if ((m_nCount + 1) * 2 > m_slots.size()) Reserve(std::max<std::size_t>(32, m_nCount * 2 + 2), names);
    const std::string_view name = names[Index(nId)].View();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(name) & mask;; slot = (slot + 1) & mask) {
        int& id = m_slots[slot];
        if (id < 0) {
            id = nId;
            ++m_nCount;
            return nId;
        }
        if (names[Index(id)].View() == name) return id;
    }
}

void CRouteIndex::CNameTable::Reserve(std::size_t nCount, const std::vector<CString>& names) {
    std::size_t size = 32;
    while (size < nCount * 2) size *= 2;
    if (size <= m_slots.size()) return;
    std::vector<int> slots(size, -1);
    const std::size_t mask = size - 1;
    // Hashes are not stored, so names must still hold every filed id. The ids stand for different
    // names, so a free slot is all that is looked for.
    for (int id : m_slots) {
        if (id < 0) continue;
        std::size_t slot = std::hash<std::string_view>()(names[Index(id)].View()) & mask;
        while (slots[slot] >= 0) slot = (slot + 1) & mask;
        slots[slot] = id;
    }
    m_slots = std::move(slots);
}
