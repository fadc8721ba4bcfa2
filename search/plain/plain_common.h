// Small pieces the plain search kinds share: the route marker, the inline
// route lookup over a count read once, and a route's name by index.
#pragma once

#include "route/route_table.h"

namespace plain_search {

constexpr char kRouteMarker = '$';

// The first index below nCount whose route bears the name exactly; -1.
int FindRouteIndex(const CRouteTable& table, const CString& strName, int nCount);

inline const CString& RouteName(const CRouteTable& table, int nIndex) { return table.GetRoute(nIndex)->m_strName; }

}  // namespace plain_search
