// Station to station from the index. Every loop runs from the highest route
// index to the lowest, as in the plain search: the start and end lists hold
// their routes in descending order, and K and M are visited downwards.
#include <algorithm>

#include "search/indexed/indexed_search.h"
#include "search/indexed/level_writer.h"
#include "search/indexed/transfer_walks.h"

namespace indexed_search {

namespace {

struct CStopToStopQuery {
    const CRouteIndex& index;
    const CRouteTable& table;
    const std::vector<int>& startRoutes;   // descending index
    const std::vector<int>& endRoutes;     // descending index
};

// The routes serving a station, highest index first; none for a name that
// no route holds.
void FillDescending(const CRouteIndex& index, const CString& strStop, std::vector<int>& routes) {
    const int stop = index.FindStop(strStop);
    if (stop == CRouteIndex::kNoStop) return;
    const std::vector<int>& serving = index.RoutesServing(stop);
    routes.assign(serving.rbegin(), serving.rend());
}

void AppendDirectLines(const CStopToStopQuery& q, CString& strResult) {
    WriteLevel(strResult, [&](auto& sink) {
        auto start = q.startRoutes.begin(), end = q.endRoutes.begin();
        while (start != q.startRoutes.end() && end != q.endRoutes.end()) {
            if (*start > *end) {
                ++start;
            } else if (*end > *start) {
                ++end;
            } else {
                sink.Line(RouteName(q.table, *start), " 路可直达\r\n");
                ++start;
                ++end;
            }
        }
    });
}

void AppendOneChangeLines(const CStopToStopQuery& q, CString& strResult) {
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            for (int l : q.endRoutes) {
                const int t = TransferStop(q.index, j, l);
                if (t == CRouteIndex::kNoStop) continue;
                sink.Line(RouteName(q.table, j), " 路到 ", q.index.StopName(t), " 转 ", RouteName(q.table, l),
                          " 路可达\r\n");
            }
        }
    });
}

void AppendTwoChangeLines(const CStopToStopQuery& q, CString& strResult) {
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            for (int l : q.endRoutes) {
                // T2 is named in the end route's order, not K's.
                ForEachCommonPartner(q.index.Transfers(j), q.index.Transfers(l), true,
                                     [&](const CTransfer& fromStart, const CTransfer& fromEnd) {
                                         if (fromStart.nStopHere == CRouteIndex::kEmptyStop ||
                                             fromEnd.nStopHere == CRouteIndex::kEmptyStop)
                                             return;
                                         sink.Line(RouteName(q.table, j), " 路到 ", q.index.StopName(fromStart.nStopHere),
                                                   " 转 ", RouteName(q.table, fromStart.nRoute), " 路到 ",
                                                   q.index.StopName(fromEnd.nStopHere), " 再转 ",
                                                   RouteName(q.table, l), " 路可达\r\n");
                                     });
            }
        }
    });
}

void AppendThreeChangeLines(const CStopToStopQuery& q, CString& strResult) {
    CChainTails tails;
    tails.Build(q.index, q.startRoutes, q.endRoutes, true);
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            tails.ForEachFrom(q.index, j, true, [&](int k, int t0, int m, int t1, int l, int t2) {
                sink.Line(RouteName(q.table, j), " 路到 ", q.index.StopName(t0), " 转 ", RouteName(q.table, k),
                          " 路到 ", q.index.StopName(t1), " 转 ", RouteName(q.table, m), " 路到 ",
                          q.index.StopName(t2), " 再转 ", RouteName(q.table, l), " 路可达\r\n");
            });
        }
    });
}

}  // namespace

void SearchStopToStop(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                      CString& strResult) {
    if (strStart.IsEmpty()) {
        strResult = kMsgEnterStartAndEnd;
        return;
    }
    if (strEnd.IsEmpty()) {
        strResult = kMsgEnterStartAndEnd;
        return;
    }
    if (strStart == strEnd) {
        strResult = kMsgSameStation;
        return;
    }

    const int nCount = table.GetRouteCount();
    std::vector<int> startRoutes, endRoutes;
    // Both are asked for before either answer is looked at, as the plain
    // search does.
    const bool bStartObtained = host.SearchObtainWorkingList(startRoutes, nCount);
    const bool bEndObtained = host.SearchObtainWorkingList(endRoutes, nCount);
    if (!bStartObtained || !bEndObtained) {
        host.SearchReportOutOfMemory();
        return;
    }
    index.Synchronize(table);
    FillDescending(index, strStart, startRoutes);
    FillDescending(index, strEnd, endRoutes);

    const CStopToStopQuery query{index, table, startRoutes, endRoutes};
    const int nLimit = host.SearchTransferLimit();
    AppendDirectLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 0) return;
    index.EnsureTransfers();
    AppendOneChangeLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 1) return;
    AppendTwoChangeLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 2) return;
    AppendThreeChangeLines(query, strResult);
}

}  // namespace indexed_search
