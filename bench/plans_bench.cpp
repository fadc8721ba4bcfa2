// The ranked-plans benchmarks and the wrong-way count.
#include "bench/plans_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "bench/bench_networks.h"
#include "route/recording_loader_owner.h"
#include "search/plans/leg_profiles.h"
#include "search/route_search.h"

namespace {

// Compares ordinary answers with ranked plans on the same random station pairs, and counts the
// ordinary itineraries that the ranked rules would not allow. Registration loads the network,
// measures the index and shapes, draws the pairs and does the counting, so only the two batch
// times wait for the benchmarks to run. The search takes its mode, limit and stations from its
// members, and both batches share one search, so each step sets those members before it asks.
// PrintPlansSummary reads the collected figures and belongs after the run.
constexpr int kPairs = 200;
constexpr int kBatchLimit = 3;
constexpr int kDefaultLimit = 2;

struct CPlansNetwork {
    std::string strName;
    CRouteSearch search;
    std::vector<std::pair<CString, CString>> pairs;
    // Negative until the batch has run; the summary prints the times only when both are positive.
    double ordinarySeconds = -1;   // per batch
    double rankedSeconds = -1;
    std::size_t nIndexBytes = 0;
    std::size_t nShapesBytes = 0;
    long long nItineraries = 0;
    // Counts itineraries, not legs: one with two wrong legs adds 1.
    long long nWrongWay = 0;
    // Queries with at least one itinerary that ReadItinerary could read; nAllWrongWay counts those
    // among them where every such itinerary is wrong.
    int nAnswered = 0;
    int nAllWrongWay = 0;
};

std::shared_ptr<CPlansNetwork>& LastNetwork() {
    static std::shared_ptr<CPlansNetwork> network;
    return network;
}

// Distinct random pairs of the table's station names (the empty name aside).
void DrawPairs(CPlansNetwork& network, const CRouteIndex& index) {
    // The fixed seed makes the same table give the same pairs on every run with the same standard
    // library, so timings can be compared.
    std::mt19937 rng(271828);
    // Starting at 1 leaves out stop 0, the empty name. The table needs at least two named stations
    // for the loop below to find a pair.
    std::uniform_int_distribution<int> pick(1, index.GetStopCount() - 1);
    while (static_cast<int>(network.pairs.size()) < kPairs) {
        const int start = pick(rng), end = pick(rng);
        // Only a pair with equal ends is rejected; the same pair may be drawn twice.
        if (start != end) network.pairs.emplace_back(index.StopName(start), index.StopName(end));
    }
}

// Seconds of processor time per batch.
double RunBatch(benchmark::State& state, CPlansNetwork& network, bool bRanked, int nLimit) {
    CRouteSearch& search = network.search;
    // Both settings are written on every call because the other batch, or CountWrongWay, has left
    // its own in the shared search.
    search.m_bRankedPlans = bRanked;
    search.m_nMaxChgTime = nLimit;
    long long iterations = 0;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        for (const auto& [from, to] : network.pairs) {
            search.m_strStart = from;
            search.m_strEnd = to;
            search.AnswerChangedQuery();
            benchmark::DoNotOptimize(search.m_strResult);
        }
        ++iterations;
    }
    return iterations > 0 ? (ThreadSeconds() - start) / static_cast<double>(iterations) : -1;
}

// One ordinary line, "J 路到 T1 转 K 路到 T2 再转 L 路可达" and shorter, as
// the route and the station of each leg; false when it does not read so.
bool ReadItinerary(std::string_view line, std::vector<std::string_view>& routes,
                   std::vector<std::string_view>& stations) {
    // The results are views into the caller's text and last only as long as it does. "1 路到 A 再转 2
    // 路可达" gives routes 1 and 2 and station A; a line that reads well always has one route more
    // than stations. After false the vectors may be partly filled.
    routes.clear();
    stations.clear();
    const std::string_view direct = " 路可直达", reached = " 路可达";
    if (line.size() > direct.size() && line.substr(line.size() - direct.size()) == direct) {
        routes.push_back(line.substr(0, line.size() - direct.size()));
        return true;
    }
    if (line.size() <= reached.size() || line.substr(line.size() - reached.size()) != reached) return false;
    line.remove_suffix(reached.size());
    const std::string_view rideTo = " 路到 ";
    std::size_t at = line.find(rideTo);
    if (at == std::string_view::npos) return false;
    routes.push_back(line.substr(0, at));
    line.remove_prefix(at + rideTo.size());
    for (;;) {
        const std::size_t change = line.find(" 转 ");
        const std::size_t last = line.find(" 再转 ");
        // The nearer separator decides whether another middle leg follows or the last one. " 转 "
        // cannot match inside " 再转 ", because there 转 follows 再 and not a blank.
        const bool bLast = last != std::string_view::npos && (change == std::string_view::npos || last < change);
        const std::size_t cut = bLast ? last : change;
        if (cut == std::string_view::npos) return false;
        stations.push_back(line.substr(0, cut));
        // The two separators differ in byte length, so the one that was found sets how far to
        // skip.
        line.remove_prefix(cut + (bLast ? std::string_view(" 再转 ").size() : std::string_view(" 转 ").size()));
        if (bLast) {
            // The ending " 路可达" was cut off above, so what remains after " 再转 " is just the
            // route's name.
            routes.push_back(line);
            return true;
        }
        at = line.find(rideTo);
        if (at == std::string_view::npos) return false;
        routes.push_back(line.substr(0, at));
        line.remove_prefix(at + rideTo.size());
    }
}

// The ordinary answers of the pairs at the default limit: every itinerary
// whose legs do not all run the way the ranked rules allow.
void CountWrongWay(CPlansNetwork& network, const CRouteIndex& index, const CRouteShapes& shapes) {
    CRouteSearch& search = network.search;
    search.m_bRankedPlans = false;
    search.m_nMaxChgTime = kDefaultLimit;
    CLegProfiles legs(index, shapes);
    std::vector<std::string_view> routes, stations;
    for (const auto& [from, to] : network.pairs) {
        search.m_strStart = from;
        search.m_strEnd = to;
        search.AnswerChangedQuery();
        // This view looks into the search's own result and is valid only until the next query
        // changes it.
        const std::string_view text = search.m_strResult.View();
        long long lines = 0, wrong = 0;
        // Lines are taken up to each "\r\n", and the next one begins two bytes later; text after
        // the last line end is not read.
        for (std::size_t begin = 0, end; (end = text.find("\r\n", begin)) != std::string_view::npos; begin = end + 2) {
            if (!ReadItinerary(text.substr(begin, end - begin), routes, stations)) continue;
            ++lines;
            // With both ends added, leg i runs from stations[i] to stations[i + 1]: routes 1 and 2
            // with station A become from, A, to. ReadItinerary clears the vector for the next
            // line.
            stations.insert(stations.begin(), from.View());
            stations.push_back(to.View());
            bool runs = true;
            for (std::size_t leg = 0; leg < routes.size() && runs; ++leg) {
                // A route name the index does not know gives a negative number and counts as wrong
                // without asking for its stops. The loop ends at the first leg that fails.
                const int route = index.FindRouteByName(CString(routes[leg]));
                runs = route >= 0 && legs.Stops(route, index.FindStop(CString(stations[leg])),
                                                 index.FindStop(CString(stations[leg + 1]))) > 0;
            }
            if (!runs) ++wrong;
        }
        // Without this, a query with no readable itinerary would count as all wrong, since 0 == 0.
        if (lines == 0) continue;
        ++network.nAnswered;
        network.nItineraries += lines;
        network.nWrongWay += wrong;
        if (wrong == lines) ++network.nAllWrongWay;
    }
}

}  // namespace

void RegisterPlansBenchmarks(const std::string& strName, const std::string& strPath) {
    auto network = std::make_shared<CPlansNetwork>();
    network->strName = strName;
    CRecordingLoaderOwner owner(network->search, CRecordingLoaderOwner::Pickers::endUnread);
    owner.Load(CString(strPath));
    // An empty table is taken as a failed load. Returning here leaves LastNetwork alone, so the
    // summary does not show this network.
    if (network->search.GetRouteCount() == 0) {
        std::fprintf(stderr, "plans benchmarks: %s cannot be read; left out\n", strPath.c_str());
        return;
    }
    // An index and shapes of the bench's own, measured as they grow.
    std::size_t before = HeapBytesInUse();
    CRouteIndex index;
    index.Synchronize(network->search);
    // The size is the growth of the heap between two readings, so nothing else that stays
    // allocated may come between them.
    network->nIndexBytes = HeapBytesInUse() - before;
    before = HeapBytesInUse();
    CRouteShapes shapes;
    shapes.Synchronize(index, network->search);
    network->nShapesBytes = HeapBytesInUse() - before;
    DrawPairs(*network, index);
    // Needs the pairs just drawn. It runs during registration, so its cost is paid even when a
    // filter leaves out both batches.
    CountWrongWay(*network, index, shapes);
    LastNetwork() = network;
    const std::string prefix = "plans/" + strName + "/";
    benchmark::RegisterBenchmark((prefix + "ordinary_batch_L3").c_str(), [network](benchmark::State& state) {
        // The library may call this several times while it settles the iteration count; the last
        // call's figure is the one kept.
        network->ordinarySeconds = RunBatch(state, *network, false, kBatchLimit);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "ranked_batch_L3").c_str(), [network](benchmark::State& state) {
        network->rankedSeconds = RunBatch(state, *network, true, kBatchLimit);
    })->Unit(benchmark::kMillisecond);
}

void PrintPlansSummary() {
    const std::shared_ptr<CPlansNetwork>& network = LastNetwork();
    if (!network) return;
    std::printf("\nRanked plans on %s, %d random station pairs:\n", network->strName.c_str(), kPairs);
    // Both figures are needed for the ratio, and the test also keeps the -1 of a batch that did
    // not run out of the division.
    if (network->ordinarySeconds > 0 && network->rankedSeconds > 0) {
        std::printf("  batch at limit %d (processor time): ordinary %.1f ms, ranked %.1f ms (%.2f times)\n", kBatchLimit,
                    1e3 * network->ordinarySeconds, 1e3 * network->rankedSeconds,
                    network->rankedSeconds / network->ordinarySeconds);
    }
    std::printf("  memory: index %zu KB; directions, loops and name order %zu KB\n", network->nIndexBytes / 1024,
                network->nShapesBytes / 1024);
    // Guards the percentage against division by zero when no itinerary was read.
    if (network->nItineraries > 0) {
        std::printf("  ordinary answers at limit %d: %d queries answered, %lld itineraries, %lld (%.0f%%) ride a line "
                    "the way its buses do not run; in %d queries every itinerary does\n",
                    kDefaultLimit, network->nAnswered, network->nItineraries, network->nWrongWay,
                    100.0 * static_cast<double>(network->nWrongWay) / static_cast<double>(network->nItineraries),
                    network->nAllWrongWay);
    }
}
