// The walking plans' benchmarks: the feed converted in memory by the
// importer kelvaro-query runs, its data file loaded from a temporary file and
// its coordinates file's bytes read as a file beside it would be.
#include "bench/walking_plans_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_networks.h"
#include "bench/generated_files.h"
#include "framework/encoding/text_converter.h"
#include "geo/coordinates_file.h"
#include "import/feed/feed_conversion.h"
#include "route/recording_loader_owner.h"
#include "search/plans/plan_geography.h"
#include "search/route_search.h"

namespace {

// Compares two ways of answering the same random station pairs on one imported network, and weighs
// the memory each needs. Registration does the untimed work in a fixed order: load the feed,
// measure the index and the walks, draw the pairs, then register two benchmarks that share the one
// network. Each benchmark leaves its seconds per batch in that network, and the summary reads them
// there after the run.
constexpr int kPairs = 200;
constexpr int kLimit = 3;
constexpr int kWalkMetres = 400;

// Shared by both benchmarks and the summary. The two times stay at -1 until their benchmark has
// run.
struct CWalkingNetwork {
    CRouteSearch search;
    std::vector<std::pair<CString, CString>> pairs;
    std::size_t nLocated = 0;
    double ordinarySeconds = -1;  // per batch
    double walkingSeconds = -1;
    std::size_t nIndexBytes = 0;
    std::size_t nWalkBytes = 0;
    std::size_t nSecondsBytes = 0;
    long long nWalkingAnswers = 0;  // plans shown that walk
};

// Keeps the network reachable for the summary, which takes no arguments; null until registration
// has succeeded.
std::shared_ptr<CWalkingNetwork>& LastNetwork() {
    static std::shared_ptr<CWalkingNetwork> network;
    return network;
}

std::string SubwayPath() { return std::string(KELVARO_SHARED_DATA_DIR) + "/gtfs/nyc_subway.zip"; }

// The feed as kelvaro-query --import-gtfs writes it: false when it cannot.
bool LoadSubway(CWalkingNetwork& network) {
    const CTextConverter converter("UTF-8", "GB18030");
    const CConversion conversion = ConvertGtfsFeed(SubwayPath(), [&converter](const std::string& utf8, std::string& out) {
        return converter.ConvertStrict(utf8, out);
    });
    if (!conversion.converted) return false;
    // The loader reads from a path, so the converted bytes go through a temporary file, which has
    // to exist until Load returns.
    const CGeneratedFile file("nyc_subway", conversion.bytes);
    CRecordingLoaderOwner owner(network.search, CRecordingLoaderOwner::Pickers::endUnread);
    owner.Load(CString(file.Path()));
    const CCoordinatesFile coordinates = ReadCoordinatesBytes(conversion.coordinates);
    // Both halves are needed: without routes there is nothing to search, and without coordinates
    // there are no walks.
    if (network.search.GetRouteCount() == 0 || coordinates.state != CCoordinatesFile::State::usable) return false;
    // Built after the load, since the locations are matched against the stations of the loaded
    // routes.
    CStationLocations locations(network.search, coordinates.locationOfName);
    // Counted before the move below hands the locations over.
    network.nLocated = locations.Count();
    network.search.SetStationLocations(std::move(locations));
    return true;
}

// The index, and the walks and seconds beside it, built by the bench's own
// and measured as they grow.
void MeasureMemory(CWalkingNetwork& network, CRouteIndex& index) {
    // Memory is taken as the growth of the heap, so nothing else may allocate between the two
    // readings.
    const std::size_t before = HeapBytesInUse();
    index.Synchronize(network.search);
    network.nIndexBytes = HeapBytesInUse() - before;
    CPlanGeography geography;
    // Works from the index, so it follows the index's own Synchronize, and uses the same walking
    // distance as the timed searches.
    geography.Synchronize(index, network.search, network.search.GetStationLocations(), 1, kWalkMetres);
    network.nWalkBytes = geography.WalkBytes();
    network.nSecondsBytes = geography.SecondsBytes();
}

void DrawPairs(CWalkingNetwork& network, const CRouteIndex& index) {
    // The fixed seed makes the draw repeatable, so that runs over the same network can be
    // compared.
    std::mt19937 rng(31415);
    std::uniform_int_distribution<int> pick(1, index.GetStopCount() - 1);  // the empty name aside
    while (static_cast<int>(network.pairs.size()) < kPairs) {
        const int start = pick(rng), end = pick(rng);
        // A pair with equal ends is thrown away and drawn again, which is why the loop watches the
        // size and not a count of draws. The same pair may come up twice.
        if (start != end) network.pairs.emplace_back(index.StopName(start), index.StopName(end));
    }
}

// Seconds of processor time per batch of all pairs.
double RunBatch(benchmark::State& state, CWalkingNetwork& network, bool bWalking) {
    CRouteSearch& search = network.search;
    // Both benchmarks use the same search object, so each sets every option it depends on;
    // otherwise the result would depend on which ran first.
    search.m_bRankedPlans = bWalking;
    search.m_planOrder = PlanOrder::time;
    search.m_nWalkMetres = kWalkMetres;
    search.m_nMaxChgTime = kLimit;
    long long iterations = 0;
    long long walking = 0;
    // Read after the options are set, so that only the loop is charged to the batch.
    const double start = ThreadSeconds();
    for (auto _ : state) {
        // Reset in each iteration: the count is for one batch of pairs, however many iterations
        // the library chooses.
        walking = 0;
        for (const auto& [from, to] : network.pairs) {
            search.m_strStart = from;
            search.m_strEnd = to;
            search.AnswerChangedQuery();
            // Keeps the compiler from dropping an answer that nothing else would read in the
            // ordinary run.
            benchmark::DoNotOptimize(search.m_strResult);
            // Adds one per answer whose text mentions a walk, not one per walk.
            if (bWalking) walking += search.m_strResult.Bytes().find("，步行 ") != std::string::npos ? 1 : 0;
        }
        ++iterations;
    }
    // The ordinary run leaves the count alone, so it cannot overwrite the walking run's figure.
    if (bWalking) network.nWalkingAnswers = walking;
    // The library may call this several times with different iteration counts; the caller stores
    // each result, so the last call's mean stays. -1 stands for no iterations.
    return iterations > 0 ? (ThreadSeconds() - start) / static_cast<double>(iterations) : -1;
}

}  // namespace

void RegisterWalkingPlansBenchmarks() {
    if (!std::filesystem::exists(SubwayPath())) {
        std::fprintf(stderr, "walking plans benchmarks: %s not found; left out\n", SubwayPath().c_str());
        return;
    }
    auto network = std::make_shared<CWalkingNetwork>();
    if (!LoadSubway(*network)) {
        std::fprintf(stderr, "walking plans benchmarks: %s gives no network with coordinates; left out\n",
                     SubwayPath().c_str());
        return;
    }
    // Needed only for measuring and drawing; the pairs hold station names rather than stop numbers
    // and do not depend on it afterwards.
    CRouteIndex index;
    MeasureMemory(*network, index);
    DrawPairs(*network, index);
    LastNetwork() = network;
    // The lambda holds its own shared_ptr, because the benchmark runs long after this function has
    // returned.
    benchmark::RegisterBenchmark("walking_plans/nyc_subway/ordinary_L3", [network](benchmark::State& state) {
        network->ordinarySeconds = RunBatch(state, *network, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("walking_plans/nyc_subway/time_walk400_L3", [network](benchmark::State& state) {
        network->walkingSeconds = RunBatch(state, *network, true);
    })->Unit(benchmark::kMillisecond);
}

void PrintWalkingPlansSummary() {
    const std::shared_ptr<CWalkingNetwork>& network = LastNetwork();
    // Nothing was registered, so there is nothing to report.
    if (!network) return;
    std::printf("\nWalking plans on nyc_subway (%d routes, %zu located stations), %d random station pairs:\n",
                network->search.GetRouteCount(), network->nLocated, kPairs);
    // A benchmark filter can leave one or both out; the ratio needs both times. The memory line
    // below was measured at registration and is printed either way.
    if (network->ordinarySeconds > 0 && network->walkingSeconds > 0) {
        std::printf("  batch at limit %d (processor time): ordinary %.1f ms, by time with %d m walks %.1f ms "
                    "(%.2f times); %lld answers walk\n",
                    kLimit, 1e3 * network->ordinarySeconds, kWalkMetres, 1e3 * network->walkingSeconds,
                    network->walkingSeconds / network->ordinarySeconds, network->nWalkingAnswers);
    }
    std::printf("  memory: index %zu KB; walks %zu KB and per-route seconds %zu KB (%.2f of the index)\n",
                network->nIndexBytes / 1024, network->nWalkBytes / 1024, network->nSecondsBytes / 1024,
                static_cast<double>(network->nWalkBytes + network->nSecondsBytes) /
                    static_cast<double>(network->nIndexBytes));
}
