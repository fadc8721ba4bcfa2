// The four search kinds as functions over a route table. Each engine has this
// one signature; the plain scans here are the reference that any faster
// engine must match line for line and byte for byte. Every kind of either
// engine first passes its texts through the shared input checks
// (search/common/query_input.h); the members of CRouteSearch choose the engine.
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

// A route's name by index, as both engines write it.
inline const CString& RouteName(const CRouteTable& table, int nRoute) { return table.GetRoute(nRoute)->m_strName; }

// The texts a search or the dispatch writes in place of answer lines.
extern const char* const kMsgEnterStartAndEnd;  // "请先输入起点、终点站名或线路！"
extern const char* const kMsgSameStation;       // "同一站点！"
extern const char* const kMsgSameRoute;         // "同一线路！"
extern const char* const kMsgUnknownRoute;      // "输入的线路号错误！"
extern const char* const kMsgNoRoute;           // "无法查到合适的路线！"

namespace plain_search {
void SearchStopToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
void SearchRouteToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
void SearchStopToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
void SearchRouteToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult);
}  // namespace plain_search
