// The route table and its lookup primitives. The main dialog derives from
// this class, so the table and the primitives are its members, and they are
// built and tested without any window.
//
// Ownership: the table owns its records; a record enters through AppendRoute
// and lives until the table is emptied or destroyed. Readers get const
// records, so a lookup never changes what it reads.
//
// Locking: the loader thread appends routes under m_tableLock, one route at
// a time; a search holds the lock for its whole run (CRouteTableLock). The
// table is emptied only when no loader is running (the caller stops it
// first), so emptying needs no lock of its own beyond the same guard.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "route/route_info.h"

class CRouteTable {
public:
    CRouteTable() = default;
    CRouteTable(const CRouteTable&) = delete;
    CRouteTable& operator=(const CRouteTable&) = delete;
    virtual ~CRouteTable() = default;

    // The route at an index; an index outside the table throws
    // CInvalidArgException.
    const CRouteInfo* GetRoute(int nIndex) const;
    int GetRouteCount() const { return static_cast<int>(m_routes.size()); }

    // True when route nRoute serves the station (exact byte comparison).
    bool IsStopOnRoute(const CString& strStop, int nRoute) const;
    // The first station of route a, in a's own order, that route b serves;
    // empty when they share none.
    CString FindTransferStop(int nRouteA, int nRouteB) const;
    // Index of the first route bearing the name, or -1.
    int FindRouteByName(const CString& strName) const;

    // Appends a complete record, under the lock. Storage that cannot be
    // obtained throws CMemoryException and the record is freed.
    void AppendRoute(std::unique_ptr<CRouteInfo> route);

    // Frees every record, under the lock, and bumps the generation. The
    // exit routine and the open command both empty the table through it.
    void DeleteAllRoutes();

    // Bumped whenever the table is emptied, so that anything derived from
    // the table (the search index) knows to start again.
    unsigned long GetGeneration() const { return m_nGeneration; }

    std::mutex& GetTableLock() const { return m_tableLock; }

private:
    std::vector<std::unique_ptr<CRouteInfo>> m_routes;
    mutable std::mutex m_tableLock;
    unsigned long m_nGeneration = 0;
};

// Holds the table's lock for a scope: a whole search, or one append.
using CRouteTableLock = std::lock_guard<std::mutex>;
