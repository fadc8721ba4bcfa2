// Station to route and route to station. Both make the same lookups in the
// same order (the rider's direction only changes the wording), so one frame
// serves both and each kind brings its own wording (search/common/answer_lines.h).
#include "search/common/answer_lines.h"
#include "search/common/level_ladder.h"
#include "search/common/query_input.h"
#include "search/common/search_kinds.h"
#include "search/plain/plain_common.h"

namespace plain_search {

namespace {

struct StationRouteQuery {
    CRouteTable& table;
    int nCount;
    int nRoute;                  // R
    std::vector<int>& serving;   // routes serving the station, ascending index
};

template <typename Lines>
void AppendOneChangeLines(const StationRouteQuery& q, CString& strResult) {
    CLineWriter sink(strResult);
    const CString& strR = RouteName(q.table, q.nRoute);
    for (int j : q.serving) {
        const CString strT = q.table.FindTransferStop(j, q.nRoute);
        if (strT.IsEmpty()) continue;
        Lines::OneChange(sink, RouteName(q.table, j), strT, strR);
    }
}

template <typename Lines>
void AppendTwoChangeLines(const StationRouteQuery& q, CString& strResult) {
    CLineWriter sink(strResult);
    const CString& strR = RouteName(q.table, q.nRoute);
    for (int j : q.serving) {
        for (int k = 0; k < q.nCount; ++k) {
            const CString strT1 = q.table.FindTransferStop(j, k);
            const CString strT2 = q.table.FindTransferStop(k, q.nRoute);
            if (strT1.IsEmpty() || strT2.IsEmpty()) continue;
            Lines::TwoChanges(sink, RouteName(q.table, j), strT1, RouteName(q.table, k), strT2, strR);
        }
    }
}

template <typename Lines>
void AppendThreeChangeLines(const StationRouteQuery& q, CString& strResult) {
    CLineWriter sink(strResult);
    const CString& strR = RouteName(q.table, q.nRoute);
    for (int j : q.serving) {
        for (int k = 0; k < q.nCount; ++k) {
            for (int m = 0; m < q.nCount; ++m) {
                const CString strT0 = q.table.FindTransferStop(j, k);
                const CString strT1 = q.table.FindTransferStop(k, m);
                const CString strT2 = q.table.FindTransferStop(m, q.nRoute);
                if (strT0.IsEmpty() || strT1.IsEmpty() || strT2.IsEmpty()) continue;
                Lines::ThreeChanges(sink, RouteName(q.table, j), strT0, RouteName(q.table, k), strT1,
                                    RouteName(q.table, m), strT2, strR);
            }
        }
    }
}

// Everything after the input checks; the route has lost its markers.
template <typename Lines>
void SearchStationAndRoute(CRouteTable& table, CSearchHost& host, const CString& strStation, CString strRoute,
                           CString& strResult) {
    const int nCount = table.GetRouteCount();
    std::vector<int> serving;
    // Asked for before the route lookup, so running out of memory is
    // reported even for a route that does not exist.
    if (!host.SearchObtainWorkingList(serving, nCount)) {
        host.SearchReportOutOfMemory();
        return;
    }
    const int nRoute = FindRouteIndex(table, strRoute, nCount);
    if (nRoute == -1) {
        strResult = kMsgUnknownRoute;
        return;
    }

    const StationRouteQuery query{table, nCount, nRoute, serving};
    search_levels::RunLevels(
        strResult, host.SearchTransferLimit(), 0,
        [&] {
            // The stripped text equals the route's name, since the lookup is exact.
            if (!table.IsStopOnRoute(strStation, nRoute)) return;
            CLineWriter sink(strResult);
            Lines::Direct(sink, strRoute, strStation);
        },
        [&] {
            for (int i = 0; i < nCount; ++i) {
                if (table.IsStopOnRoute(strStation, i)) serving.push_back(i);
            }
            AppendOneChangeLines<Lines>(query, strResult);
        },
        [&] { AppendTwoChangeLines<Lines>(query, strResult); },
        [&] { AppendThreeChangeLines<Lines>(query, strResult); });
}

}  // namespace

void SearchStopToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult) {
    if (!query_input::AcceptStationAndRoute(strStart, strEnd, strResult)) return;
    SearchStationAndRoute<answer_lines::CStopToRouteLines>(table, host, strStart, strEnd, strResult);
}

void SearchRouteToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult) {
    if (!query_input::AcceptStationAndRoute(strEnd, strStart, strResult)) return;
    SearchStationAndRoute<answer_lines::CRouteToStopLines>(table, host, strEnd, strStart, strResult);
}

}  // namespace plain_search
