// Route to route: where to change from one route to the other, else the
// itineraries through one or two further routes. The first level already has
// a change in it, so the transfer limit is only compared with 1 and 2: a
// limit of 0 lets every level run.
#include "search/common/answer_lines.h"
#include "search/common/level_ladder.h"
#include "search/common/query_input.h"
#include "search/common/search_kinds.h"
#include "search/plain/plain_common.h"

namespace plain_search {

namespace {

void AppendTwoChangeLines(CRouteTable& table, int nStart, int nEnd, int nCount, CString& strResult) {
    CLineWriter sink(strResult);
    for (int k = 0; k < nCount; ++k) {
        const CString strT1 = table.FindTransferStop(nStart, k);
        // The end route comes first: T2 is named in the end route's order.
        const CString strT2 = table.FindTransferStop(nEnd, k);
        if (strT1.IsEmpty() || strT2.IsEmpty()) continue;
        answer_lines::RouteToRouteTwoChanges(sink, strT1, RouteName(table, k), strT2);
    }
}

void AppendThreeChangeLines(CRouteTable& table, int nStart, int nEnd, int nCount, CString& strResult) {
    CLineWriter sink(strResult);
    for (int k = 0; k < nCount; ++k) {
        for (int m = 0; m < nCount; ++m) {
            const CString strT0 = table.FindTransferStop(nStart, k);
            const CString strT1 = table.FindTransferStop(k, m);
            const CString strT2 = table.FindTransferStop(m, nEnd);
            if (strT0.IsEmpty() || strT1.IsEmpty() || strT2.IsEmpty()) continue;
            answer_lines::RouteToRouteThreeChanges(sink, strT0, RouteName(table, k), strT1, RouteName(table, m), strT2);
        }
    }
}

}  // namespace

void SearchRouteToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult) {
    if (!query_input::AcceptRoutes(strStart, strEnd, strResult)) return;

    const int nCount = table.GetRouteCount();
    const int nStartRoute = FindRouteIndex(table, strStart, nCount);
    const int nEndRoute = FindRouteIndex(table, strEnd, nCount);
    if (nStartRoute == -1 || nEndRoute == -1) {
        strResult = kMsgUnknownRoute;
        return;
    }

    search_levels::RunLevels(
        strResult, host.SearchTransferLimit(), 1,
        [&] {
            const CString strT = table.FindTransferStop(nStartRoute, nEndRoute);
            CLineWriter sink(strResult);
            if (!strT.IsEmpty()) answer_lines::RouteToRouteOneChange(sink, strT);
        },
        [&] { AppendTwoChangeLines(table, nStartRoute, nEndRoute, nCount, strResult); },
        [&] { AppendThreeChangeLines(table, nStartRoute, nEndRoute, nCount, strResult); });
}

}  // namespace plain_search
