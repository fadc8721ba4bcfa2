// Station to station from the index. Every loop runs from the highest route
// index to the lowest, as in the plain search: the start and end lists hold
// their routes in descending order, and K and M are visited downwards.
#include <algorithm>

#include "search/indexed/indexed_search.h"
#include "search/indexed/level_writer.h"
#include "search/indexed/transfer_walks.h"
#include "search/query_input.h"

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
    endRoutes.Build(q.index, q.endRoutes);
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

// For each K, the routes of one end meeting it, with FindTransferStop(that
// route, K): grouped by K from the end routes' transfers.
class CLegsByMiddle {
public:
    void Build(const CRouteIndex& index, const std::vector<int>& ends) {
        const std::size_t count = static_cast<std::size_t>(index.GetRouteCount());
        m_start.assign(count + 1, 0);
        for (int end : ends) {
            for (const CTransfer& t : index.Transfers(end)) {
                if (t.nStopHere != CRouteIndex::kEmptyStop) ++m_start[static_cast<std::size_t>(t.nRoute) + 1];
            }
        }
        for (std::size_t i = 1; i <= count; ++i) m_start[i] += m_start[i - 1];
        m_legs.resize(m_start[count]);
        std::vector<std::size_t> cursor(m_start.begin(), m_start.end() - 1);
        for (int end : ends) {
            for (const CTransfer& t : index.Transfers(end)) {
                if (t.nStopHere != CRouteIndex::kEmptyStop)
                    m_legs[cursor[static_cast<std::size_t>(t.nRoute)]++] = CLeg{end, t.nStopHere};
            }
        }
    }
    bool IsEmpty(int k) const { return Begin(k) == End(k); }
    const CLeg* Begin(int k) const { return m_legs.data() + m_start[static_cast<std::size_t>(k)]; }
    const CLeg* End(int k) const { return m_legs.data() + m_start[static_cast<std::size_t>(k) + 1]; }

private:
    std::vector<std::size_t> m_start;
    std::vector<CLeg> m_legs;
};

// Every itinerary of the level. Only one end's transfers are worked out,
// the end that meets fewer routes (the other may lie at a hub): its routes K
// are filed by station, and each route of the other end walks over them,
// which names that route's station towards K.
std::vector<CTwoChangeLine> CollectTwoChangeLines(const CStopToStopQuery& q) {
    const bool bExpandEnd = TransferCost(q.index, q.endRoutes) <= TransferCost(q.index, q.startRoutes);
    const std::vector<int>& expanded = bExpandEnd ? q.endRoutes : q.startRoutes;
    const std::vector<int>& walked = bExpandEnd ? q.startRoutes : q.endRoutes;
    CLegsByMiddle legs;
    legs.Build(q.index, expanded);
    CStationFiling middles;
    middles.BuildWhere(q.index, [&](int k) { return !legs.IsEmpty(k); });
    std::vector<CTwoChangeLine> lines;
    for (int route : walked) {
        middles.Walk(q.index, route, [&](int k, int stop) {
            if (stop == CRouteIndex::kEmptyStop) return;
            for (const CLeg* leg = legs.Begin(k); leg != legs.End(k); ++leg) {
                lines.push_back(bExpandEnd ? CTwoChangeLine{route, leg->nRoute, k, stop, leg->nStop}
                                           : CTwoChangeLine{leg->nRoute, route, k, leg->nStop, stop});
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
    CChainTails tails;
    tails.Build(q.index, q.startRoutes, q.endRoutes, true);
    WriteLevel(strResult, [&](auto& sink) {
        for (int j : q.startRoutes) {
            tails.ForEachFrom(q.index, j, true, [&](int k, int t0, int m, int t1, int l, int t2) {
                answer_lines::StopToStopThreeChanges(sink, RouteName(q.table, j), q.index.StopName(t0),
                                                     RouteName(q.table, k), q.index.StopName(t1),
                                                     RouteName(q.table, m), q.index.StopName(t2), RouteName(q.table, l));
            });
        }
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
