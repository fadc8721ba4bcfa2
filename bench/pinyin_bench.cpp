// Pinyin finder benchmarks: the list built once per network, and the
// search per query as kelvaro-query --find runs it (every match, ordered)
// and as the window's list asks (the best few).
#include "bench/pinyin_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_networks.h"
#include "route/recording_loader_owner.h"
#include "search/pinyin/matcher.h"
#include "search/pinyin/station_finder.h"

namespace {

// The rows the window's list shows on a usual screen.
constexpr std::size_t kWindowRows = 12;

// The registered lambdas and LastNetwork share this object by pointer, which keeps the table and
// finder alive after RegisterPinyinBenchmarks has returned and the benchmarks start. The two
// search benchmarks leave their times in separate vectors, and PrintPinyinSummary reads those
// after the run.
struct CPinyinNetwork {
    std::string strName;
    CRouteTable table;
    CStationFinder finder;
    std::vector<std::string> queries;
    std::vector<double> findSeconds;       // per query, the last full pass
    std::vector<double> windowSeconds;
};

// Every query of two and three letters a to z.
std::vector<std::string> ShortQueries() {
    std::vector<std::string> queries;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            // Braced chars pick the string's initializer-list constructor, so {'a', 'b'} is the
            // text "ab". The loops give 26 * 26 = 676 pairs and 17,576 triples, 18,252 queries in
            // all.
            queries.push_back({a, b});
            for (char c = 'a'; c <= 'z'; ++c) queries.push_back({a, b, c});
        }
    }
    return queries;
}

// A single slot: registering another network replaces the one the summary prints, while the
// earlier benchmarks keep their own pointer.
std::shared_ptr<CPinyinNetwork>& LastNetwork() {
    static std::shared_ptr<CPinyinNetwork> network;
    return network;
}

// Runs every query once per iteration, timing each; answers the matches.
std::size_t TimeEveryQuery(CPinyinNetwork& network, std::size_t nLimit, std::vector<double>& seconds) {
    // Starting from zeros on each pass leaves only the last pass's figures, with seconds[i]
    // belonging to queries[i].
    seconds.assign(network.queries.size(), 0);
    std::size_t nMatches = 0;
    for (std::size_t i = 0; i < network.queries.size(); ++i) {
        const double start = ThreadSeconds();
        const std::vector<CString> found = network.finder.Find(network.queries[i], nLimit);
        // The clock is read before the matches are counted and freed, so only Find is timed.
        seconds[i] = ThreadSeconds() - start;
        nMatches += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    return nMatches;
}

// Takes the vector by value because it sorts it; the caller's copy stays in query order. An even
// count gives the upper of the two middle values: index 9126 of 18,252.
void PrintFigures(const char* what, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    std::printf("  %-28s median %8.1f us, worst %8.1f us (processor time) over %zu queries\n", what,
                1e6 * seconds[seconds.size() / 2], 1e6 * seconds.back(), seconds.size());
}

}  // namespace

// Loading happens at registration, outside every timing. A failed load returns before LastNetwork
// is set, so the summary never shows a network that was not read.
void RegisterPinyinBenchmarks(const std::string& strName, const std::string& strPath) {
    auto network = std::make_shared<CPinyinNetwork>();
    network->strName = strName;
    CRecordingLoaderOwner owner(network->table, CRecordingLoaderOwner::Pickers::unread);
    owner.Load(CString(strPath));
    if (owner.LoadFailed()) {
        std::fprintf(stderr, "pinyin: %s cannot be read; its benchmarks are left out\n", strPath.c_str());
        return;
    }
    network->finder.CatchUp(network->table);
    network->queries = ShortQueries();
    LastNetwork() = network;

    benchmark::RegisterBenchmark(("pinyin/" + strName + "/list").c_str(), [network](benchmark::State& state) {
        // A new finder in each iteration makes every one build the whole list; freeing it is timed
        // as well.
        for (auto _ : state) {
            CStationFinder finder;
            finder.CatchUp(network->table);
            benchmark::DoNotOptimize(finder.GetEntryCount());
        }
        state.counters["entries"] = static_cast<double>(network->finder.GetEntryCount());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("pinyin/" + strName + "/find_2_3_letters").c_str(), [network](benchmark::State& state) {
        std::size_t nMatches = 0;
        // Assigned rather than added, so the counter holds the matches of one pass. Iterations(1)
        // is enough because a single pass already makes thousands of searches.
        for (auto _ : state) nMatches = TimeEveryQuery(*network, CStationFinder::kAll, network->findSeconds);
        state.counters["queries"] = static_cast<double>(network->queries.size());
        state.counters["matches"] = static_cast<double>(nMatches);
    })->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("pinyin/" + strName + "/window_2_3_letters").c_str(), [network](benchmark::State& state) {
        for (auto _ : state) TimeEveryQuery(*network, kWindowRows, network->windowSeconds);
        state.counters["queries"] = static_cast<double>(network->queries.size());
    })->Unit(benchmark::kMillisecond)->Iterations(1);
}

void RegisterPinyinLongNameBenchmarks() {
    struct CLongQuery {
        const char* name;
        std::string (*make)(std::size_t);
    };
    static const CLongQuery kQueries[] = {
        {"too_long", [](std::size_t n) { return std::string(n + 1, 'a'); }},
        {"whole", [](std::size_t n) { return std::string(n, 'a'); }},
        {"half_then_b", [](std::size_t n) { return std::string(n / 2, 'a') + "b"; }},
    };
    // The lengths grow by 4 and then by 5, so a search linear in n slows by about those factors
    // and a quadratic one by about 16 and 25.
    for (const std::size_t n : {1000, 4000, 20000}) {
        std::string entry;
        for (std::size_t i = 0; i < n; ++i) entry += "\xB0\xA2";  // 阿 in GBK
        for (const CLongQuery& query : kQueries) {
            const std::string name = "pinyin/long_name/" + std::to_string(n) + "/" + query.name;
            // The entry and the query are captured by value, since the loop variables are gone
            // when the benchmark runs. Units and matcher are prepared before the loop, which
            // leaves MatchPosition alone in the timing.
            benchmark::RegisterBenchmark(name.c_str(), [entry, text = query.make(n)](benchmark::State& state) {
                std::vector<pinyin::CUnit> units;
                pinyin::AppendUnits(entry, units);
                pinyin::CMatcher matcher(text);
                for (auto _ : state) benchmark::DoNotOptimize(matcher.MatchPosition(units.data(), units.size()));
            })->Unit(benchmark::kMillisecond);
        }
    }
}

void PrintPinyinSummary() {
    const std::shared_ptr<CPinyinNetwork>& network = LastNetwork();
    // The network is set at registration but findSeconds only by a run, so a filter that skips
    // that benchmark also skips the summary.
    if (!network || network->findSeconds.empty()) return;
    std::printf("\npinyin finder on %s (%zu entries), per query:\n", network->strName.c_str(),
                network->finder.GetEntryCount());
    PrintFigures("--find (every match)", network->findSeconds);
    PrintFigures("window list (best 12)", network->windowSeconds);
}
