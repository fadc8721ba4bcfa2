// The route-table primitives, written as plain linear scans.
#include "route/route_table.h"

#include <memory>

bool CRouteTable::IsStopOnRoute(CString strStop, int nRoute) {
    CStringArray& stops = GetRoute(nRoute)->m_arrStops;
    const int count = stops.GetSize();
    stops.Add(strStop);
    int index = 0;
    while (stops.GetAt(index) != strStop) ++index;
    stops.RemoveAt(count);
    return index < count;
}

CString CRouteTable::FindTransferStop(int nRouteA, int nRouteB) {
    CString strResult;
    const CStringArray& stops = GetRoute(nRouteA)->m_arrStops;
    const int count = stops.GetSize();
    // From the last station to the first with every hit overwriting: the
    // answer is the hit with the lowest index.
    for (int i = count - 1; i >= 0; --i) {
        CString strStop = stops.GetAt(i);
        if (IsStopOnRoute(strStop, nRouteB)) strResult = strStop;
    }
    return strResult;
}

int CRouteTable::FindRouteByName(const CString& strName) const {
    const int count = GetRouteCount();
    for (int i = 0; i < count; ++i) {
        if (GetRoute(i)->m_strName == strName) return i;
    }
    return -1;
}

void CRouteTable::AppendRoute(CRouteInfo* pRoute) {
    std::unique_ptr<CRouteInfo> owned(pRoute);
    CRouteTableLock lock(m_tableLock);
    m_arrRoutes.Add(owned.get());
    owned.release();
}

void CRouteTable::DeleteRoutesFromEnd() {
    CRouteTableLock lock(m_tableLock);
    for (int i = m_arrRoutes.GetUpperBound(); i >= 0; --i) delete m_arrRoutes.GetAt(i);
    m_arrRoutes.RemoveAll();
    ++m_nGeneration;
}

void CRouteTable::DeleteRoutesFromFront() {
    CRouteTableLock lock(m_tableLock);
    // Deleting first to last and clearing once leaves the same state as
    // removing element 0 again and again, without moving the rest each time.
    for (int i = 0; i < m_arrRoutes.GetSize(); ++i) delete m_arrRoutes.GetAt(i);
    m_arrRoutes.RemoveAll();
    ++m_nGeneration;
}
