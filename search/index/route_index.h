// CRouteIndex: what the indexed searches know of the route table in advance,
// all of it ids: station names are interned to ids (the names themselves are
// the table's own shared CStrings); each route lists its stations in riding
// order; each station lists the routes serving it, with the place where each
// first stops there.
//
// Transfers between routes are not kept for the whole table: a station that
// n routes serve would make n * n of them. A search asks for the transfers
// of the single routes it starts or ends on (Transfers), which are worked
// out from those two lists on first request and kept until the next search;
// where many routes meet many, the searches file one side by station
// instead (search/indexed/station_filing.h). So a search's work grows with
// the routes around its two ends and with its answer.
//
// Keeping it valid: the table only ever grows at its end and is emptied as a
// whole (its generation changes), and a route never changes once appended.
// So Synchronize, called at the start of every search under the table's
// lock, starts again after an emptying and otherwise takes in just the routes
// appended since the last search.
#pragma once

#include <deque>
#include <string_view>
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

    // A route serving a station, and the index in its riding order where it
    // first stops there.
    struct CServing {
        int nRoute;
        int nPosition;
    };

    CRouteIndex();

    // Brings the index up to date with the table and forgets the transfers
    // of the last search. The caller holds the table's lock (a search does,
    // for its whole run).
    void Synchronize(const CRouteTable& table);

    int GetRouteCount() const { return static_cast<int>(m_routeStopStart.size()) - 1; }
    int GetStopCount() const { return static_cast<int>(m_stopNames.size()); }

    // The id of a station name, or kNoStop when no route holds it.
    int FindStop(const CString& strName) const;
    const CString& StopName(int nStop) const { return m_stopNames[static_cast<std::size_t>(nStop)]; }
    // The routes serving a station, ascending, each once.
    const CServing* ServingBegin(int nStop) const { return m_serving.data() + m_servingStart[Index(nStop)]; }
    const CServing* ServingEnd(int nStop) const { return m_serving.data() + m_servingStart[Index(nStop) + 1]; }
    std::vector<int> RoutesServing(int nStop) const;
    bool Serves(int nRoute, int nStop) const;

    // A route's stations in riding order.
    const int* StopsBegin(int nRoute) const { return m_routeStops.data() + m_routeStopStart[Index(nRoute)]; }
    const int* StopsEnd(int nRoute) const { return m_routeStops.data() + m_routeStopStart[Index(nRoute) + 1]; }

    // Every route that shares a station with nRoute, by ascending index;
    // nRoute itself is among them when it has a station. Worked out on the
    // first request since Synchronize; the list stays valid until then.
    const std::vector<CTransfer>& Transfers(int nRoute) const;
    // The entry for nTo among the transfers of nFrom, or null when the two
    // routes share no station.
    const CTransfer* FindTransfer(int nFrom, int nTo) const;

    // The first route bearing the name, or -1.
    int FindRouteByName(const CString& strName) const;

private:
    static std::size_t Index(int n) { return static_cast<std::size_t>(n); }
    void Reset(const CRouteTable& table);
    void AddRoutes(const CRouteTable& table, int nFirst, int nEnd);
    int InternStop(const CString& strName);
    void RebuildServing();
    void ForgetTransfers();
    void ComputeTransfers(int nRoute, std::vector<CTransfer>& found) const;

    // Open-addressed tables of ids, keyed by the names the ids stand for.
    class CNameTable {
    public:
        // The id under the name, or -1.
        int Find(std::string_view name, const std::vector<CString>& names) const;
        // Files the id of names[nId] unless the name has an id already;
        // answers the name's id.
        int Insert(int nId, const std::vector<CString>& names);
        void Reserve(std::size_t nCount, const std::vector<CString>& names);

    private:
        std::vector<int> m_slots;   // -1: free
        std::size_t m_nCount = 0;
    };

    const CRouteTable* m_pTable = nullptr;
    unsigned long m_nGeneration = 0;

    std::vector<CString> m_stopNames;
    CNameTable m_stopIds;
    std::vector<CString> m_routeNames;
    CNameTable m_firstRouteByName;
    // The stations of every route in riding order, one after the other.
    std::vector<int> m_routeStops;
    std::vector<std::size_t> m_routeStopStart;
    // The routes of every station, one station after the other.
    std::vector<CServing> m_serving;
    std::vector<unsigned> m_servingStart;

    // This search's transfers: the slot of each route in m_transfers, or -1.
    mutable std::vector<int> m_transferSlot;
    mutable std::deque<std::vector<CTransfer>> m_transfers;
    mutable std::vector<int> m_transferRoutes;
    mutable std::vector<int> m_partnerAt;   // scratch of ComputeTransfers, -1 between calls
};
