// The four search kinds answered from the route index. Each writes exactly
// what its plain counterpart writes, byte for byte and in the same order,
// makes the same input checks in the same order and asks the host for the
// same working lists; the index is brought up to date with the table first,
// so the caller holds the table's lock as for any search.
#pragma once

#include "search/common/search_kinds.h"
#include "search/index/route_index.h"

namespace indexed_search {
void SearchStopToStop(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                      CString& strResult);
void SearchRouteToRoute(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                        CString& strResult);
void SearchStopToRoute(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                       CString& strResult);
void SearchRouteToStop(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                       CString& strResult);
}  // namespace indexed_search
