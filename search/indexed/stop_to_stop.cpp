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
    // Each pair's station comes from the transfers of whichever side costs
    // less to work out: one route at a hub may meet thousands.
    const bool bFromStart = TransferCost(q.index, q.startRoutes) <= TransferCost(q.index, q.endRoutes);
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            for (int l : q.endRoutes) {
                const int t = bFromStart ? TransferStop(q.index, j, l) : TransferStopSeenFrom(q.index, j, l);
                if (t == CRouteIndex::kNoStop) continue;
                sink.Line(RouteName(q.table, j), " 路到 ", q.index.StopName(t), " 转 ", RouteName(q.table, l),
                          " 路可达\r\n");
            }
        }
    });
}

// One itinerary J, K, L: T1 = FindTransferStop(J, K), T2 = FindTransferStop(L, K).
struct CTwoChangeLine {
    int l;
    int k;
    int t1;
    int t2;
};

// The itineraries from one start route, ordered as the level writes them:
// by end route, then by K, both downwards. The end routes' legs are filed
// by K, so each entry of J's transfers leads straight to its lines.
void CollectTwoChangeLines(const CStopToStopQuery& q, int j, const std::vector<std::size_t>& legStart,
                           const std::vector<CLeg>& legs, std::vector<CTwoChangeLine>& lines) {
    lines.clear();
    for (const CTransfer& fromStart : q.index.Transfers(j)) {
        if (fromStart.nStopHere == CRouteIndex::kEmptyStop) continue;
        const std::size_t k = static_cast<std::size_t>(fromStart.nRoute);
        for (std::size_t i = legStart[k]; i < legStart[k + 1]; ++i) {
            lines.push_back({legs[i].nRoute, fromStart.nRoute, fromStart.nStopHere, legs[i].nStop});
        }
    }
    std::sort(lines.begin(), lines.end(), [](const CTwoChangeLine& a, const CTwoChangeLine& b) {
        return a.l != b.l ? a.l > b.l : a.k > b.k;
    });
}

void AppendTwoChangeLines(const CStopToStopQuery& q, CString& strResult) {
    // For each K, the end routes meeting it with T2, filed by K.
    const std::size_t count = static_cast<std::size_t>(q.index.GetRouteCount());
    std::vector<std::size_t> legStart(count + 1, 0);
    for (int l : q.endRoutes) {
        for (const CTransfer& fromEnd : q.index.Transfers(l)) {
            if (fromEnd.nStopHere != CRouteIndex::kEmptyStop) ++legStart[static_cast<std::size_t>(fromEnd.nRoute) + 1];
        }
    }
    for (std::size_t i = 1; i <= count; ++i) legStart[i] += legStart[i - 1];
    std::vector<CLeg> legs(legStart[count]);
    std::vector<std::size_t> cursor(legStart.begin(), legStart.end() - 1);
    for (int l : q.endRoutes) {
        for (const CTransfer& fromEnd : q.index.Transfers(l)) {
            if (fromEnd.nStopHere != CRouteIndex::kEmptyStop)
                legs[cursor[static_cast<std::size_t>(fromEnd.nRoute)]++] = CLeg{l, fromEnd.nStopHere};
        }
    }
    std::vector<CTwoChangeLine> lines;
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            CollectTwoChangeLines(q, j, legStart, legs, lines);
            for (const CTwoChangeLine& line : lines) {
                sink.Line(RouteName(q.table, j), " 路到 ", q.index.StopName(line.t1), " 转 ",
                          RouteName(q.table, line.k), " 路到 ", q.index.StopName(line.t2), " 再转 ",
                          RouteName(q.table, line.l), " 路可达\r\n");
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
    AppendOneChangeLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 1) return;
    AppendTwoChangeLines(query, strResult);
    if (!strResult.IsEmpty() || nLimit == 2) return;
    AppendThreeChangeLines(query, strResult);
}

}  // namespace indexed_search
