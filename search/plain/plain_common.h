// What the plain search kinds share: the inline route lookup over a count
// read once.
#pragma once

#include "route/route_table.h"

namespace plain_search {

// The first index below nCount whose route bears the name exactly; -1.
int FindRouteIndex(const CRouteTable& table, const CString& strName, int nCount);

}  // namespace plain_search
