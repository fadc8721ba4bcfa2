// CRouteIndex: what the indexed searches know of the route table in advance.
// Station names are interned to ids; each station lists the routes serving
// it; each route lists every route it shares a station with, together with
// the station FindTransferStop names in each order of the two arguments.
//
// Keeping it valid: the table only ever grows at its end and is emptied as a
// whole (its generation changes), and a route never changes once appended.
// So Synchronize, called at the start of every search under the table's
// lock, starts again after an emptying and otherwise takes in just the routes
// appended since the last search. The transfers between routes are taken in
// only when a search first needs them (EnsureTransfers): a direct answer
// needs none, and in a table where thousands of routes share each station
// the pairs would cost far more than the answer.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "route/route_table.h"

class CRouteIndex {
public:
    // Station id 0 is always the empty name. A transfer that names it is no
    // transfer at all, since FindTransferStop's empty answer means "none".
    static constexpr int kEmptyStop = 0;
    static constexpr int kNoStop = -1;

    // One route that a route shares a station with.
    struct CTransfer {
        int nRoute;       // the other route
        int nStopHere;    // FindTransferStop(this route, nRoute)
        int nStopThere;   // FindTransferStop(nRoute, this route)
    };

    CRouteIndex();

    // Brings the index up to date with the table. The caller holds the
    // table's lock (a search does, for its whole run).
    void Synchronize(const CRouteTable& table);
    // Brings the transfers up to date with the routes Synchronize took in;
    // called by a search before its first change level.
    void EnsureTransfers();

    int GetRouteCount() const { return static_cast<int>(m_routeStopStart.size()) - 1; }
    int GetStopCount() const { return static_cast<int>(m_stopNames.size()); }

    // The id of a station name, or kNoStop when no route holds it.
    int FindStop(const CString& strName) const;
    const CString& StopName(int nStop) const { return m_stopNames[static_cast<std::size_t>(nStop)]; }
    // The routes serving a station, ascending, each once.
    const std::vector<int>& RoutesServing(int nStop) const { return m_stopRoutes[static_cast<std::size_t>(nStop)]; }
    bool Serves(int nRoute, int nStop) const;

    // Every route that shares a station with nRoute, by ascending index;
    // nRoute itself is among them when it has a station.
    const std::vector<CTransfer>& Transfers(int nRoute) const { return m_transfers[static_cast<std::size_t>(nRoute)]; }
    // The entry for nTo among the transfers of nFrom, or null when the two
    // routes share no station.
    const CTransfer* FindTransfer(int nFrom, int nTo) const;

    // The first route bearing the name, or -1.
    int FindRouteByName(const CString& strName) const;

private:
    void Reset(const CRouteTable& table);
    void AddTransfers(int nFirst, int nEnd);
    // At least the number of transfer entries the routes would make.
    unsigned long long TransferPairBound() const;
    // About 400 MB of entries; the largest real city needs under a million.
    static constexpr unsigned long long kMaxTransferPairs = 32ULL * 1024 * 1024;
    void AddRouteStops(const CRouteInfo& route, int nRoute);
    int InternStop(const CString& strName);
    void CollectTransfers(int nRoute, int nLowestPartner, std::vector<unsigned>& seen, unsigned nStamp,
                          std::vector<CTransfer>& found) const;

    const CRouteTable* m_pTable = nullptr;
    unsigned long m_nGeneration = 0;

    std::unordered_map<std::string, int> m_stopIds;
    std::vector<CString> m_stopNames;
    std::vector<std::vector<int>> m_stopRoutes;
    // The stations of every route in riding order, one after the other.
    std::vector<int> m_routeStops;
    std::vector<std::size_t> m_routeStopStart;
    std::vector<std::vector<CTransfer>> m_transfers;
    std::unordered_map<std::string, int> m_firstRouteByName;
};
