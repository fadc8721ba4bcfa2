// Station to route and route to station. Both make the same lookups in the
// same order (the rider's direction only changes the wording), so one frame
// serves both and each kind brings its own line templates.
#include "search/plain/plain_common.h"
#include "search/search_kinds.h"

namespace plain_search {

namespace {

// One answer line per level; the arguments are names, in the frame's terms:
// J a serving route, K and M intermediate routes, R the queried route.
struct LineTemplates {
    CString (*direct)(const CString& strR, const CString& strStation);
    CString (*oneChange)(const CString& strJ, const CString& strT, const CString& strR);
    CString (*twoChanges)(const CString& strJ, const CString& strT1, const CString& strK, const CString& strT2,
                          const CString& strR);
    CString (*threeChanges)(const CString& strJ, const CString& strT0, const CString& strK, const CString& strT1,
                            const CString& strM, const CString& strT2, const CString& strR);
};

const LineTemplates kStopToRouteLines = {
    [](const CString& strR, const CString&) { return "在本站乘坐 " + strR + " 路\r\n"; },
    [](const CString& strJ, const CString& strT, const CString& strR) {
        return "在本站乘坐 " + strJ + " 路到 " + strT + " 站转乘 " + strR + " 路\r\n";
    },
    [](const CString& strJ, const CString& strT1, const CString& strK, const CString& strT2, const CString& strR) {
        return "在本站乘坐 " + strJ + " 路到 " + strT1 + " 站转乘 " + strK + " 路到 " + strT2 + " 站转乘 " + strR +
               " 路\r\n";
    },
    [](const CString& strJ, const CString& strT0, const CString& strK, const CString& strT1, const CString& strM,
       const CString& strT2, const CString& strR) {
        return "在本站乘坐 " + strJ + " 路到 " + strT0 + " 站转乘 " + strK + " 路到 " + strT1 + " 站转乘 " + strM +
               " 路到 " + strT2 + " 站再转乘 " + strR + " 路\r\n";
    },
};

// The rider comes from R, so the routes are written in riding order: the
// innermost loop's route first and the serving route J last.
const LineTemplates kRouteToStopLines = {
    [](const CString&, const CString& strStation) { return "本路车可以直达 " + strStation + " 站\r\n"; },
    [](const CString& strJ, const CString& strT, const CString&) {
        return "乘本路车到 " + strT + " 站转乘 " + strJ + " 路可达\r\n";
    },
    [](const CString& strJ, const CString& strT1, const CString& strK, const CString& strT2, const CString&) {
        return "乘本路车到 " + strT2 + " 站转乘 " + strK + " 路到 " + strT1 + " 站转乘 " + strJ + " 路可达\r\n";
    },
    [](const CString& strJ, const CString& strT0, const CString& strK, const CString& strT1, const CString& strM,
       const CString& strT2, const CString&) {
        return "乘本路车到 " + strT2 + " 站转乘 " + strM + " 路到 " + strT1 + " 站转乘 " + strK + " 路到 " + strT0 +
               " 站再转乘 " + strJ + " 路可达\r\n";
    },
};

struct StationRouteQuery {
    CRouteTable& table;
    const LineTemplates& lines;
    int nCount;
    int nRoute;                  // R
    std::vector<int>& serving;   // routes serving the station, ascending index
};

void AppendOneChangeLines(const StationRouteQuery& q, CString& strResult) {
    const CString& strR = RouteName(q.table, q.nRoute);
    for (int j : q.serving) {
        const CString strT = q.table.FindTransferStop(j, q.nRoute);
        if (strT.IsEmpty()) continue;
        strResult += q.lines.oneChange(RouteName(q.table, j), strT, strR);
    }
}

void AppendTwoChangeLines(const StationRouteQuery& q, CString& strResult) {
    const CString& strR = RouteName(q.table, q.nRoute);
    for (int j : q.serving) {
        for (int k = 0; k < q.nCount; ++k) {
            const CString strT1 = q.table.FindTransferStop(j, k);
            const CString strT2 = q.table.FindTransferStop(k, q.nRoute);
            if (strT1.IsEmpty() || strT2.IsEmpty()) continue;
            strResult += q.lines.twoChanges(RouteName(q.table, j), strT1, RouteName(q.table, k), strT2, strR);
        }
    }
}

void AppendThreeChangeLines(const StationRouteQuery& q, CString& strResult) {
    const CString& strR = RouteName(q.table, q.nRoute);
    for (int j : q.serving) {
        for (int k = 0; k < q.nCount; ++k) {
            for (int m = 0; m < q.nCount; ++m) {
                const CString strT0 = q.table.FindTransferStop(j, k);
                const CString strT1 = q.table.FindTransferStop(k, m);
                const CString strT2 = q.table.FindTransferStop(m, q.nRoute);
                if (strT0.IsEmpty() || strT1.IsEmpty() || strT2.IsEmpty()) continue;
                strResult += q.lines.threeChanges(RouteName(q.table, j), strT0, RouteName(q.table, k), strT1,
                                                  RouteName(q.table, m), strT2, strR);
            }
        }
    }
}

// Everything after the two empty tests, which the kinds make in their own
// order.
void SearchStationAndRoute(CRouteTable& table, CSearchHost& host, const CString& strStation, CString strRoute,
                           const LineTemplates& lines, CString& strResult) {
    strRoute.TrimLeft(kRouteMarker);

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

    const int nLimit = host.SearchTransferLimit();
    // The stripped text equals the route's name, since the lookup is exact.
    if (table.IsStopOnRoute(strStation, nRoute)) strResult += lines.direct(strRoute, strStation);
    if (!strResult.IsEmpty() || nLimit == 0) return;

    for (int i = 0; i < nCount; ++i) {
        if (table.IsStopOnRoute(strStation, i)) serving.push_back(i);
    }
    const StationRouteQuery query{table, lines, nCount, nRoute, serving};
    AppendOneChangeLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 1) return;
    AppendTwoChangeLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 2) return;
    AppendThreeChangeLines(query, strResult);
}

}  // namespace

void SearchStopToRoute(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult) {
    if (strStart.IsEmpty() || strEnd.IsEmpty()) {
        strResult = kMsgEnterStartAndEnd;
        return;
    }
    SearchStationAndRoute(table, host, strStart, strEnd, kStopToRouteLines, strResult);
}

void SearchRouteToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult) {
    if (strEnd.IsEmpty() || strStart.IsEmpty()) {
        strResult = kMsgEnterStartAndEnd;
        return;
    }
    SearchStationAndRoute(table, host, strEnd, strStart, kRouteToStopLines, strResult);
}

}  // namespace plain_search
