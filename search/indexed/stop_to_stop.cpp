// Station to station from the index. Every loop runs from the highest route
// index to the lowest, as in the plain search: the start and end lists hold
// their routes in descending order, and K and M are visited downwards.
#include <algorithm>

#include "search/common/level_ladder.h"
#include "search/common/query_input.h"
#include "search/indexed/indexed_search.h"
#include "search/indexed/level_writer.h"
#include "search/indexed/three_change_chains.h"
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
                answer_lines::StopToStopDirect(sink, RouteName(q.table, *start));
                ++start;
                ++end;
            }
        }
    });
}

void AppendOneChangeLines(const CStopToStopQuery& q, CString& strResult) {
    // The end routes filed by station; each start route's walk meets them
    // at FindTransferStop(J, L).
    CStationFiling endRoutes;
    endRoutes.Build(q.index, q.endRoutes, q.startRoutes);
    std::vector<CLeg> met;
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            met.clear();
            endRoutes.Walk(q.index, j, [&](int l, int stop) {
                if (stop != CRouteIndex::kEmptyStop) met.push_back({l, stop});
            });
            std::sort(met.begin(), met.end(), [](const CLeg& a, const CLeg& b) { return a.nRoute > b.nRoute; });
            for (const CLeg& leg : met) {
                answer_lines::StopToStopOneChange(sink, RouteName(q.table, j), q.index.StopName(leg.nStop),
                                                  RouteName(q.table, leg.nRoute));
            }
        }
    });
}

// One itinerary J, K, L: T1 = FindTransferStop(J, K), T2 = FindTransferStop(L, K).
struct CTwoChangeLine {
    int j;
    int l;
    int k;
    int t1;
    int t2;
};

// Every itinerary of the level. Only the routes K meeting both a start and
// an end route are filed by station; each start route's walk over them names
// T1 and each end route's names T2, so no route's transfers are worked out,
// though either end may lie at a hub.
std::vector<CTwoChangeLine> CollectTwoChangeLines(const CStopToStopQuery& q) {
    const std::vector<int> middles = MembersMeeting(q.index, RoutesMeeting(q.index, q.startRoutes), q.endRoutes);
    std::vector<int> walked = q.startRoutes;
    walked.insert(walked.end(), q.endRoutes.begin(), q.endRoutes.end());
    CStationFiling filed;
    filed.Build(q.index, middles, walked);
    // The end routes meeting each K, with T2: grouped by K's position.
    struct CEndLeg {
        std::size_t nMiddle;
        CLeg leg;
    };
    std::vector<CEndLeg> endLegs;
    for (int l : q.endRoutes) {
        filed.WalkByPosition(q.index, l, [&](std::size_t middle, int stop) {
            if (stop != CRouteIndex::kEmptyStop) endLegs.push_back({middle, CLeg{l, stop}});
        });
    }
    std::sort(endLegs.begin(), endLegs.end(),
              [](const CEndLeg& a, const CEndLeg& b) { return a.nMiddle < b.nMiddle; });
    std::vector<std::size_t> firstEndLeg(middles.size() + 1, 0);
    for (const CEndLeg& endLeg : endLegs) ++firstEndLeg[endLeg.nMiddle + 1];
    for (std::size_t middle = 1; middle <= middles.size(); ++middle) firstEndLeg[middle] += firstEndLeg[middle - 1];

    std::vector<CTwoChangeLine> lines;
    for (int j : q.startRoutes) {
        filed.WalkByPosition(q.index, j, [&](std::size_t middle, int t1) {
            if (t1 == CRouteIndex::kEmptyStop) return;
            for (std::size_t i = firstEndLeg[middle]; i < firstEndLeg[middle + 1]; ++i) {
                lines.push_back({j, endLegs[i].leg.nRoute, middles[middle], t1, endLegs[i].leg.nStop});
            }
        });
    }
    // The order of the loops: J, L and K, each downwards.
    std::sort(lines.begin(), lines.end(), [](const CTwoChangeLine& a, const CTwoChangeLine& b) {
        if (a.j != b.j) return a.j > b.j;
        return a.l != b.l ? a.l > b.l : a.k > b.k;
    });
    return lines;
}

void AppendTwoChangeLines(const CStopToStopQuery& q, CString& strResult) {
    const std::vector<CTwoChangeLine> lines = WithLibraryOutOfMemory([&] { return CollectTwoChangeLines(q); });
    WriteLevel(strResult, [&](auto& sink) {
        for (const CTwoChangeLine& line : lines) {
            answer_lines::StopToStopTwoChanges(sink, RouteName(q.table, line.j), q.index.StopName(line.t1),
                                               RouteName(q.table, line.k), q.index.StopName(line.t2),
                                               RouteName(q.table, line.l));
        }
    });
}

void AppendThreeChangeLines(const CStopToStopQuery& q, CString& strResult) {
    CThreeChangeChains chains;
    chains.Build(q.index, q.startRoutes, q.endRoutes, true);
    WriteLevel(strResult, [&](auto& sink) {
        chains.ForEach([&](int j, int t0, int k, int t1, int m, int t2, int l) {
            answer_lines::StopToStopThreeChanges(sink, RouteName(q.table, j), q.index.StopName(t0),
                                                 RouteName(q.table, k), q.index.StopName(t1), RouteName(q.table, m),
                                                 q.index.StopName(t2), RouteName(q.table, l));
        });
    });
}

}  // namespace

void SearchStopToStop(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                      CString& strResult) {
    if (!query_input::AcceptStations(strStart, strEnd, strResult)) return;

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
    search_levels::RunLevels(
        strResult, host.SearchTransferLimit(), 0, [&] { AppendDirectLines(query, strResult); },
        [&] { AppendOneChangeLines(query, strResult); }, [&] { AppendTwoChangeLines(query, strResult); },
        [&] { AppendThreeChangeLines(query, strResult); });
}

}  // namespace indexed_search
