// The route table and its lookup primitives. The main dialog derives from
// this class, so the table and the primitives are its members, and they are
// built and tested without any window.
//
// Locking: the loader thread appends routes under m_tableLock, one route at
// a time; a search holds the lock for its whole run (CRouteTableLock). The
// table is emptied only when no loader is running (the caller stops it
// first), so emptying needs no lock of its own beyond the same guard.
#pragma once

#include <mutex>

#include "framework/core/arrays.h"
#include "route/route_info.h"

class CRouteTable {
public:
    CRouteTable() = default;
    CRouteTable(const CRouteTable&) = delete;
    CRouteTable& operator=(const CRouteTable&) = delete;
    // Frees the array's storage only: the records are deleted by the exit
    // routine or by a new load, as their owners.
    virtual ~CRouteTable() = default;

    // The route at an index; an index outside the table throws
    // CInvalidArgException.
    CRouteInfo* GetRoute(int nIndex) const { return static_cast<CRouteInfo*>(m_arrRoutes.GetAt(nIndex)); }
    int GetRouteCount() const { return m_arrRoutes.GetSize(); }

    // True when route nRoute serves the station (exact byte comparison).
    // A sentinel search: the station is appended to the route's list for the
    // scan and removed again, so the list is unchanged afterwards.
    bool IsStopOnRoute(CString strStop, int nRoute);
    // The first station of route a, in a's own order, that route b serves;
    // empty when they share none.
    CString FindTransferStop(int nRouteA, int nRouteB);
    // Index of the first route bearing the name, or -1.
    int FindRouteByName(const CString& strName) const;

    // Takes ownership of a complete record and appends it, under the lock.
    void AppendRoute(CRouteInfo* pRoute);

    // The two forms of emptying; both delete every record.
    void DeleteRoutesFromEnd();     // as the exit routine does it
    void DeleteRoutesFromFront();   // as the open command does it

    // Bumped whenever the table is emptied, so that anything derived from
    // the table (the search index) knows to start again.
    unsigned long GetGeneration() const { return m_nGeneration; }

    std::mutex& GetTableLock() const { return m_tableLock; }

    CObArray m_arrRoutes;

private:
    mutable std::mutex m_tableLock;
    unsigned long m_nGeneration = 0;
};

// Holds the table's lock for a scope: a whole search, or one append.
using CRouteTableLock = std::lock_guard<std::mutex>;
