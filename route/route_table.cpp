// The route-table primitives, written as plain linear scans.
#include "route/route_table.h"

#include "framework/core/exceptions.h"

// Takes no lock, as do the look-ups built on it: the caller holds m_tableLock while a loader may
// append, since growth moves the vector's storage.
const CRouteInfo* CRouteTable::GetRoute(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetRouteCount()) throw CInvalidArgException();
    return m_routes[static_cast<std::size_t>(nIndex)].get();
}

bool CRouteTable::IsStopOnRoute(const CString& strStop, int nRoute) const {
    const CStringArray& stops = GetRoute(nRoute)->m_arrStops;
    const int count = stops.GetSize();
    for (int i = 0; i < count; ++i) {
        if (stops.GetAt(i) == strStop) return true;
    }
    return false;
}

// Route A's order decides: with A = x, y, z and B = z, y the answer is y.
CString CRouteTable::FindTransferStop(int nRouteA, int nRouteB) const {
    const CStringArray& stops = GetRoute(nRouteA)->m_arrStops;
    const int count = stops.GetSize();
    for (int i = 0; i < count; ++i) {
        if (IsStopOnRoute(stops.GetAt(i), nRouteB)) return stops.GetAt(i);
    }
    return CString();
}

// An empty name matches the first route loaded without one.
int CRouteTable::FindRouteByName(const CString& strName) const {
    const int count = GetRouteCount();
    for (int i = 0; i < count; ++i) {
        if (GetRoute(i)->m_strName == strName) return i;
    }
    return -1;
}

void CRouteTable::AppendRoute(std::unique_ptr<CRouteInfo> route) {
    // The mutex is not recursive, so a caller already holding it must not append.
    CRouteTableLock lock(m_tableLock);
    WithLibraryOutOfMemory([&] { m_routes.push_back(std::move(route)); });
}

// Pointers obtained from GetRoute dangle after this. The generation rises even when the table was
// already empty.
void CRouteTable::DeleteAllRoutes() {
    CRouteTableLock lock(m_tableLock);
    // Swapped out rather than cleared, so the storage goes as well.
    std::vector<std::unique_ptr<CRouteInfo>>().swap(m_routes);
    ++m_nGeneration;
}
