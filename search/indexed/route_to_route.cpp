// Route to route from the index. The first level already has a change in it,
// so the transfer limit is only compared with 1 and 2, as in the plain search.
#include "search/common/level_ladder.h"
#include "search/common/query_input.h"
#include "search/indexed/indexed_search.h"
#include "search/indexed/level_writer.h"
#include "search/indexed/three_change_chains.h"
#include "search/indexed/transfer_walks.h"

namespace indexed_search {

namespace {

// Answers a route to route query by turning both names into route indices and appending the lines
// of one, two and three changes to the result. SearchRouteToRoute checks the texts, synchronizes
// the index, looks up both routes and hands the three level functions to RunLevels with the host's
// transfer limit. The query struct shared by the levels only refers to the index and table, so it
// must not outlive the search.
struct CRouteToRouteQuery {
    const CRouteIndex& index;
    const CRouteTable& table;
    int nStart;
    int nEnd;
};

// Writes at most one line; when the two routes have no transfer stop, strResult is left as it was.
void AppendOneChangeLine(const CRouteToRouteQuery& q, CString& strResult) {
    const int t = TransferStop(q.index, q.nStart, q.nEnd);
    if (t == CRouteIndex::kNoStop) return;
    WriteLevel(strResult, [&](auto& sink) { answer_lines::RouteToRouteOneChange(sink, q.index.StopName(t)); });
}

void AppendTwoChangeLines(const CRouteToRouteQuery& q, CString& strResult) {
    // WriteLevel runs this walk twice. Transfers computes each list on the first pass and returns
    // the same one on the second, so both passes see the same lines.
    WriteLevel(strResult, [&](auto& sink) {
        // T2 is named in the end route's order, not K's.
        ForEachCommonPartner(q.index.Transfers(q.nStart), q.index.Transfers(q.nEnd), false,
                             [&](const CTransfer& fromStart, const CTransfer& fromEnd) {
                                 // A change at the empty station name counts as none, so one such
                                 // end is enough to drop the partner.
                                 if (fromStart.nStopHere == CRouteIndex::kEmptyStop ||
                                     fromEnd.nStopHere == CRouteIndex::kEmptyStop)
                                     return;
                                 answer_lines::RouteToRouteTwoChanges(sink, q.index.StopName(fromStart.nStopHere),
                                                                      RouteName(q.table, fromStart.nRoute),
                                                                      q.index.StopName(fromEnd.nStopHere));
                             });
    });
}

void AppendThreeChangeLines(const CRouteToRouteQuery& q, CString& strResult) {
    CThreeChangeChains chains;
    // Built once, outside the walk, so the counting and the writing pass share the same chains.
    chains.Build(q.index, std::vector<int>{q.nStart}, std::vector<int>{q.nEnd}, false);
    WriteLevel(strResult, [&](auto& sink) {
        chains.ForEach([&](int, int t0, int k, int t1, int m, int t2, int) {
            answer_lines::RouteToRouteThreeChanges(sink, q.index.StopName(t0), RouteName(q.table, k),
                                                   q.index.StopName(t1), RouteName(q.table, m), q.index.StopName(t2));
        });
    });
}

}  // namespace

void SearchRouteToRoute(CRouteIndex& index, CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd,
                        CString& strResult) {
    // The texts are this function's own copies, so dropping their markers does not touch the
    // caller's. A refused query returns before the index is brought up to date.
    if (!query_input::AcceptRoutes(strStart, strEnd, strResult)) return;

    // Must come before the lookups, which read only the index and would miss routes appended since
    // the last search.
    index.Synchronize(table);
    const int nStartRoute = index.FindRouteByName(strStart);
    const int nEndRoute = index.FindRouteByName(strEnd);
    // One unknown name is enough to refuse the query, and no level runs.
    if (nStartRoute == -1 || nEndRoute == -1) {
        strResult = kMsgUnknownRoute;
        return;
    }

    const CRouteToRouteQuery query{index, table, nStartRoute, nEndRoute};
    // Each level does its work only when RunLevels calls it, so the three-change chains cost
    // nothing if that level is not reached.
    search_levels::RunLevels(
        strResult, host.SearchTransferLimit(), 1, [&] { AppendOneChangeLine(query, strResult); },
        [&] { AppendTwoChangeLines(query, strResult); }, [&] { AppendThreeChangeLines(query, strResult); });
}

}  // namespace indexed_search
