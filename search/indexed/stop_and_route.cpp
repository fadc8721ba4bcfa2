// Station to route and route to station from the index. Both visit the same
// itineraries in the same order (the plain search makes the same lookups for
// both); only the wording differs (search/common/answer_lines.h).
#include "search/common/level_ladder.h"
#include "search/common/query_input.h"
#include "search/indexed/indexed_search.h"
#include "search/indexed/level_writer.h"
#include "search/indexed/three_change_chains.h"
#include "search/indexed/transfer_walks.h"

namespace indexed_search {

namespace {

// One query: S the station, R the route, J the routes serving S (ascending).
struct CStationRouteQuery {
    const CRouteIndex& index;
    const CRouteTable& table;
    const CString& strStation;
    int nRoute;
    const std::vector<int>& serving;

    const CString& Stop(int nStop) const { return index.StopName(nStop); }
    const CString& Route(int nIndex) const { return RouteName(table, nIndex); }
};

template <typename Lines>
void AppendOneChangeLines(const CStationRouteQuery& q, CString& strResult) {
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.serving) {
            const int t = TransferStopSeenFrom(q.index, j, q.nRoute);
            if (t != CRouteIndex::kNoStop) Lines::OneChange(sink, q.Route(j), q.Stop(t), q.Route(q.nRoute));
        }
    });
}

template <typename Lines>
void AppendTwoChangeLines(const CStationRouteQuery& q, CString& strResult) {
    // T2 = FindTransferStop(K, R), the reverse station of R's entry for K.
    // Of those routes K, the ones that also meet a route J are filed by
    // station, and each J's walk over them gives T1 = FindTransferStop(J, K).
    std::vector<int> stopTowardsRoute(static_cast<std::size_t>(q.index.GetRouteCount()), CRouteIndex::kNoStop);
    CRouteSet nearRoute(q.index.GetRouteCount());
    for (const CTransfer& fromR : q.index.Transfers(q.nRoute)) {
        if (fromR.nStopThere == CRouteIndex::kEmptyStop) continue;
        stopTowardsRoute[static_cast<std::size_t>(fromR.nRoute)] = fromR.nStopThere;
        nearRoute.Add(fromR.nRoute);
    }
    CStationFiling middles;
    middles.Build(q.index, MembersMeeting(q.index, nearRoute, q.serving), q.serving);
    std::vector<CLeg> met;
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.serving) {
            met.clear();
            middles.Walk(q.index, j, [&](int k, int t1) {
                if (t1 != CRouteIndex::kEmptyStop) met.push_back({k, t1});
            });
            std::sort(met.begin(), met.end(), [](const CLeg& a, const CLeg& b) { return a.nRoute < b.nRoute; });
            for (const CLeg& leg : met) {
                Lines::TwoChanges(sink, q.Route(j), q.Stop(leg.nStop), q.Route(leg.nRoute),
                                  q.Stop(stopTowardsRoute[static_cast<std::size_t>(leg.nRoute)]), q.Route(q.nRoute));
            }
        }
    });
}

template <typename Lines>
void AppendThreeChangeLines(const CStationRouteQuery& q, CString& strResult) {
    CThreeChangeChains chains;
    chains.Build(q.index, q.serving, std::vector<int>{q.nRoute}, false);
    WriteLevel(strResult, [&](auto& sink) {
        chains.ForEach([&](int j, int t0, int k, int t1, int m, int t2, int) {
            Lines::ThreeChanges(sink, q.Route(j), q.Stop(t0), q.Route(k), q.Stop(t1), q.Route(m), q.Stop(t2),
                                q.Route(q.nRoute));
        });
    });
}

// Everything after the input checks; the route has lost its markers.
template <typename Lines>
void SearchStationAndRoute(CRouteIndex& index, CRouteTable& table, CSearchHost& host, const CString& strStation,
                           CString strRoute, CString& strResult) {
    const int nCount = table.GetRouteCount();
    std::vector<int> serving;
    // Asked for before the route lookup, as the plain search does.
    if (!host.SearchObtainWorkingList(serving, nCount)) {
        host.SearchReportOutOfMemory();
        return;
    }
    index.Synchronize(table);
    const int nRoute = index.FindRouteByName(strRoute);
    if (nRoute == -1) {
        strResult = kMsgUnknownRoute;
        return;
    }

    const int nStop = index.FindStop(strStation);
    const CStationRouteQuery query{index, table, strStation, nRoute, serving};
    search_levels::RunLevels(
        strResult, host.SearchTransferLimit(), 0,
        [&] {
            if (nStop == CRouteIndex::kNoStop || !index.Serves(nRoute, nStop)) return;
            WriteLevel(strResult, [&](auto& sink) { Lines::Direct(sink, query.Route(nRoute), strStation); });
        },
        [&] {
            if (nStop != CRouteIndex::kNoStop) serving = index.RoutesServing(nStop);
            AppendOneChangeLines<Lines>(query, strResult);
        },
        [&] { AppendTwoChangeLines<Lines>(query, strResult); },
        [&] { AppendThreeChangeLines<Lines>(query, strResult); });
}

}  // namespace

void SearchStopToRoute(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                       CString& strResult) {
    if (!query_input::AcceptStationAndRoute(strStart, strEnd, strResult)) return;
    SearchStationAndRoute<answer_lines::CStopToRouteLines>(index, table, host, strStart, strEnd, strResult);
}

void SearchRouteToStop(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                       CString& strResult) {
    if (!query_input::AcceptStationAndRoute(strEnd, strStart, strResult)) return;
    SearchStationAndRoute<answer_lines::CRouteToStopLines>(index, table, host, strEnd, strStart, strResult);
}

}  // namespace indexed_search
