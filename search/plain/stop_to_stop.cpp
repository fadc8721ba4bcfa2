// Station to station: direct routes, then itineraries with one, two and three
// changes. Every loop here runs from the highest route index to the lowest,
// so the route that stands last in the data file comes first in the answer.
#include "search/common/answer_lines.h"
#include "search/common/level_ladder.h"
#include "search/common/query_input.h"
#include "search/common/search_kinds.h"
#include "search/plain/plain_common.h"

namespace plain_search {

namespace {

struct StopToStopLists {
    std::vector<int> startRoutes;  // routes serving the start, descending index
    std::vector<int> endRoutes;    // routes serving the end, descending index
};

void AppendDirectLines(CRouteTable& table, const CString& strStart, const CString& strEnd, int nCount,
                       StopToStopLists& lists, CString& strResult) {
    CLineWriter sink(strResult);
    for (int i = nCount - 1; i >= 0; --i) {
        const bool bServesStart = table.IsStopOnRoute(strStart, i);
        if (bServesStart) lists.startRoutes.push_back(i);
        const bool bServesEnd = table.IsStopOnRoute(strEnd, i);
        if (bServesEnd) lists.endRoutes.push_back(i);
        if (bServesStart && bServesEnd) answer_lines::StopToStopDirect(sink, RouteName(table, i));
    }
}

void AppendOneChangeLines(CRouteTable& table, const StopToStopLists& lists, CString& strResult) {
    CLineWriter sink(strResult);
    for (int j : lists.startRoutes) {
        for (int l : lists.endRoutes) {
            const CString strT = table.FindTransferStop(j, l);
            if (strT.IsEmpty()) continue;
            answer_lines::StopToStopOneChange(sink, RouteName(table, j), strT, RouteName(table, l));
        }
    }
}

void AppendTwoChangeLines(CRouteTable& table, const StopToStopLists& lists, int nCount, CString& strResult) {
    CLineWriter sink(strResult);
    for (int j : lists.startRoutes) {
        for (int l : lists.endRoutes) {
            for (int k = nCount - 1; k >= 0; --k) {
                const CString strT1 = table.FindTransferStop(j, k);
                // The end route comes first: T2 is named in L's order, not K's.
                const CString strT2 = table.FindTransferStop(l, k);
                if (strT1.IsEmpty() || strT2.IsEmpty()) continue;
                answer_lines::StopToStopTwoChanges(sink, RouteName(table, j), strT1, RouteName(table, k), strT2,
                                                   RouteName(table, l));
            }
        }
    }
}

void AppendThreeChangeLines(CRouteTable& table, const StopToStopLists& lists, int nCount, CString& strResult) {
    CLineWriter sink(strResult);
    for (int j : lists.startRoutes) {
        for (int k = nCount - 1; k >= 0; --k) {
            for (int m = nCount - 1; m >= 0; --m) {
                for (int l : lists.endRoutes) {
                    const CString strT0 = table.FindTransferStop(j, k);
                    const CString strT1 = table.FindTransferStop(k, m);
                    const CString strT2 = table.FindTransferStop(m, l);
                    if (strT0.IsEmpty() || strT1.IsEmpty() || strT2.IsEmpty()) continue;
                    answer_lines::StopToStopThreeChanges(sink, RouteName(table, j), strT0, RouteName(table, k), strT1,
                                                         RouteName(table, m), strT2, RouteName(table, l));
                }
            }
        }
    }
}

}  // namespace

void SearchStopToStop(CRouteTable& table, CSearchHost& host, CString strStart, CString strEnd, CString& strResult) {
    if (!query_input::AcceptStations(strStart, strEnd, strResult)) return;

    const int nCount = table.GetRouteCount();
    StopToStopLists lists;
    // Both are asked for before either answer is looked at; whichever was
    // obtained goes with the lists when the search ends.
    const bool bStartObtained = host.SearchObtainWorkingList(lists.startRoutes, nCount);
    const bool bEndObtained = host.SearchObtainWorkingList(lists.endRoutes, nCount);
    if (!bStartObtained || !bEndObtained) {
        host.SearchReportOutOfMemory();
        return;
    }

    search_levels::RunLevels(
        strResult, host.SearchTransferLimit(), 0,
        [&] { AppendDirectLines(table, strStart, strEnd, nCount, lists, strResult); },
        [&] { AppendOneChangeLines(table, lists, strResult); },
        [&] { AppendTwoChangeLines(table, lists, nCount, strResult); },
        [&] { AppendThreeChangeLines(table, lists, nCount, strResult); });
}

}  // namespace plain_search
