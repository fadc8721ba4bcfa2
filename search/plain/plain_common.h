// The plain engine: the search kinds written as straight scans of the route
// table. No program answers with it; it is the reference that the indexed
// engine is held to, byte for byte, by the differential tests, the query
// fuzz target and the benchmarks. This header holds what its kinds share:
// the inline route lookup over a count read once.
#pragma once

#include "route/route_table.h"

namespace plain_search {

// The first index below nCount whose route bears the name exactly; -1.
int FindRouteIndex(const CRouteTable& table, const CString& strName, int nCount);

}  // namespace plain_search
