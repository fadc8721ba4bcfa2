// The four search kinds as functions over a route table, in two engines with
// one signature: the plain scans (the reference) and the indexed engine. The
// members of CRouteSearch choose between them.
#pragma once

#include <vector>

#include "route/route_table.h"

// What a search kind needs of its host beyond the table: the transfer limit,
// the working lists and the out-of-memory report.
class CSearchHost {
public:
    virtual ~CSearchHost() = default;
    virtual int SearchTransferLimit() const = 0;
    // Room for nCapacity route indices; false when it cannot be obtained.
    virtual bool SearchObtainWorkingList(std::vector<int>& list, int nCapacity) = 0;
    // "内存不足" in a message box (caption "系统错误", error icon).
    virtual void SearchReportOutOfMemory() = 0;
};

namespace plain_search {
void SearchStopToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
void SearchRouteToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
void SearchStopToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
void SearchRouteToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
}  // namespace plain_search
