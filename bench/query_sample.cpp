// Drawing the query sample and estimating the plain search's cost.
#include "bench/query_sample.h"

#include <algorithm>
#include <random>

const CSearchKind kSearchKinds[4] = {
    {"StopToStop", plain_search::SearchStopToStop, indexed_search::SearchStopToStop, false, false, 0},
    {"RouteToRoute", plain_search::SearchRouteToRoute, indexed_search::SearchRouteToRoute, true, true, 1},
    {"StopToRoute", plain_search::SearchStopToRoute, indexed_search::SearchStopToRoute, false, true, 0},
    {"RouteToStop", plain_search::SearchRouteToStop, indexed_search::SearchRouteToStop, true, false, 0},
};

bool CBenchSearchHost::SearchObtainWorkingList(std::vector<int>& list, int nCapacity) {
    list.clear();
    list.reserve(static_cast<std::size_t>(nCapacity));
    return true;
}

int HighestLevel(const CSearchKind& kind, int nLimit) {
    return kind.nFirstLevel == 1 && nLimit == 0 ? 3 : nLimit;
}

namespace {

std::string RandomStation(CRouteTable& table, std::mt19937& rng) {
    for (;;) {
        const CStringArray& stops = table.GetRoute(static_cast<int>(rng() % table.GetRouteCount()))->m_arrStops;
        if (stops.GetSize() > 0) return stops.GetAt(static_cast<int>(rng() % stops.GetSize())).Bytes();
    }
}

std::string RandomRoute(CRouteTable& table, std::mt19937& rng) {
    return "$" + table.GetRoute(static_cast<int>(rng() % table.GetRouteCount()))->m_strName.Bytes();
}

// The level that answers (the first limit at which the engine writes lines)
// and the number of lines it writes.
std::pair<int, long long> Answer(CBenchNetwork& network, const CSearchKind& kind, const std::string& start,
                                 const std::string& end) {
    for (int level = kind.nFirstLevel; level <= 3; ++level) {
        CBenchSearchHost host(level);
        CString result;
        kind.indexed(network.m_index, network.Table(), host, CString(start), CString(end), result);
        if (!result.IsEmpty()) return {level, std::count(result.View().begin(), result.View().end(), '\n')};
    }
    return {-1, 0};
}

long long Serving(const CRouteIndex& index, const std::string& station) {
    const int stop = index.FindStop(CString(station));
    return stop == CRouteIndex::kNoStop ? 0 : static_cast<long long>(index.RoutesServing(stop).size());
}

}  // namespace

std::vector<CBenchQuery> SampleQueries(CBenchNetwork& network, const CSearchKind& kind, unsigned nSeed,
                                       int nPerLevel, int nDraws) {
    std::mt19937 rng(nSeed);
    std::vector<CBenchQuery> sample;
    int kept[5] = {0, 0, 0, 0, 0};   // by answer level + 1
    CBenchQuery largest{"", "", -1};
    long long largestLines = 0;
    for (int draw = 0; draw < nDraws; ++draw) {
        const std::string start = kind.bStartIsRoute ? RandomRoute(network.Table(), rng)
                                                     : RandomStation(network.Table(), rng);
        const std::string end = kind.bEndIsRoute ? RandomRoute(network.Table(), rng)
                                                 : RandomStation(network.Table(), rng);
        if (start == end) continue;
        const std::pair<int, long long> answer = Answer(network, kind, start, end);
        const bool keep = kept[answer.first + 1] < nPerLevel;
        if (keep) {
            ++kept[answer.first + 1];
            sample.push_back({start, end, answer.first});
        }
        if (answer.second > largestLines) {
            largestLines = answer.second;
            largest = keep ? CBenchQuery{"", "", -1} : CBenchQuery{start, end, answer.first};
        }
    }
    // Besides the quota: the longest answer of all the draws.
    if (!largest.m_strStart.empty()) sample.push_back(largest);
    std::stable_sort(sample.begin(), sample.end(),
                     [](const CBenchQuery& a, const CBenchQuery& b) { return a.m_nAnswerLevel < b.m_nAnswerLevel; });
    return sample;
}

double EstimatePlainSeconds(CBenchNetwork& network, const CSearchKind& kind, const CBenchQuery& query, int nLimit) {
    const double n = network.Table().GetRouteCount();
    const int last = query.m_nAnswerLevel >= 0 ? std::min(query.m_nAnswerLevel, HighestLevel(kind, nLimit))
                                               : HighestLevel(kind, nLimit);
    // Routes at the two ends: the serving lists, or the one route.
    const double s = kind.bStartIsRoute ? 1 : Serving(network.m_index, query.m_strStart);
    const double e = kind.bEndIsRoute ? 1 : Serving(network.m_index, query.m_strEnd);
    double stopOnRouteCalls = 0, transferCalls = 0;
    // Station to station tests every route for both stations at once; with
    // a route at one end, the route is tested first and the serving list is
    // filled only for the levels with changes.
    if (!kind.bStartIsRoute && !kind.bEndIsRoute) stopOnRouteCalls = 2 * n;
    if (kind.bStartIsRoute != kind.bEndIsRoute) stopOnRouteCalls = 1 + (last >= 1 ? n : 0);
    for (int level = std::max(kind.nFirstLevel, 1); level <= last; ++level) {
        // Level k makes k calls for every combination of the two ends and
        // k - 1 routes in between.
        double combinations = s * e;
        for (int between = 1; between < level; ++between) combinations *= n;
        transferCalls += level * combinations;
    }
    return stopOnRouteCalls * network.m_stopOnRouteSeconds + transferCalls * network.m_transferStopSeconds;
}
