// The scale benchmarks: every kind at limit 3 over a seeded sample, per query.
#include "bench/scale_bench.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <vector>

#include "bench/generated_files.h"
#include "bench/scale_files.h"
#include "framework/encoding/text_converter.h"

namespace {

// These sizes fix what is measured: changing one changes the generated bytes, so figures from
// before and after no longer compare.
constexpr int kHubRoutes = 400000;
// With three stations to a route, 400,000 routes over 1,000 stations put about 400,000 * 3 / 1,000
// = 1,200 routes at each station.
constexpr int kHubStations = 1000;
constexpr int kRegionCopies = 40;
constexpr int kSharedHubs = 120;
constexpr int kSharedWithNeighbour = 30;
constexpr int kLimit = 3;

// Holds the figures of one network and kind from the timed run until the summary prints them. The
// -1 values mean "not measured", and they also let the first real time win a greater-than
// comparison.
struct CScaleRow {
    std::string name;
    double medianSeconds = -1;
    double worstSeconds = -1;
    double worstSmallSeconds = -1;   // among answers under 10,000 lines
    long long nWorstLines = 0;
    std::string worstQuery;
    std::string worstSmallQuery;
    long long nMostLines = 0;
    // Answers longer than a text can hold, which the engine refuses.
    int nRefused = 0;
    double slowestRefusalSeconds = 0;
    std::string slowestRefusedQuery;
};

// Keeps alive what the registered benchmarks refer to, since they run long after registration
// returns. The elements sit behind unique_ptr so that their addresses hold while the vectors grow;
// storing them by value would leave the lambdas with dangling references.
struct CScaleState {
    std::vector<std::unique_ptr<CGeneratedFile>> files;
    std::vector<std::unique_ptr<CBenchNetwork>> networks;
    std::vector<std::unique_ptr<CScaleRow>> rows;
    int nQueriesPerKind = 0;
};

CScaleState& State() {
    static CScaleState state;
    return state;
}

// The generated city is used only when the file cannot be opened; a file that opens but is empty
// gives an empty text. Reading in binary keeps the bytes as they are, and SplitCity drops the
// carriage returns later.
std::string ReadCity(const std::string& cityPath, const std::string& generatedCity) {
    std::ifstream in(cityPath, std::ios::binary);
    if (!in) return generatedCity;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CScaleFile {
    const char* name;
    std::string bytes;
};

// Builds all three texts before returning, so they are in memory together. The city is read once,
// and both regions are made from the same text.
std::vector<CScaleFile> MakeScaleFiles(const std::string& cityPath, const std::string& generatedCity) {
    const std::string city = ReadCity(cityPath, generatedCity);
    return {
        {"hub", GenerateHubFile(kHubRoutes, kHubStations, 5)},
        {"regionhubs", GenerateRegion(city, kRegionCopies, kSharedHubs, RegionJoin::allShareHubs)},
        {"regionchain", GenerateRegion(city, kRegionCopies, kSharedWithNeighbour, RegionJoin::neighbourChain)},
    };
}

// The processor time of this thread: on a machine shared with other work a
// single query's wall time says more about the others than about the query.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Draws a route evenly and then one of its stops, so busy stations come up more often: one on
// 1,200 routes is about 1,200 times as likely as one on a single route of the same length. A route
// end carries the "$" prefix, and a route without stops is given as a route even where a station
// was asked for. The table must hold at least one route, because its count is the divisor.
std::string RandomEnd(CBenchNetwork& network, bool bRoute, std::mt19937& rng) {
    CRouteTable& table = network.Table();
    const CRouteInfo& route = *table.GetRoute(static_cast<int>(rng() % static_cast<unsigned>(table.GetRouteCount())));
    if (bRoute || route.m_arrStops.GetSize() == 0) return "$" + route.m_strName.Bytes();
    return route.m_arrStops.GetAt(static_cast<int>(rng() % static_cast<unsigned>(route.m_arrStops.GetSize()))).Bytes();
}

// Draws the whole sample before timing anything, then answers it query by query and leaves the
// figures in the row. The generator starts from the same seed on each call, so a network and kind
// get the same queries in every run. Pairs with equal ends are drawn again, which needs a network
// with at least two different names to choose from.
void RunSample(benchmark::State& state, CBenchNetwork& network, const CSearchKind& kind, CScaleRow& row) {
    std::mt19937 rng(4242);
    std::vector<std::pair<std::string, std::string>> sample;
    while (static_cast<int>(sample.size()) < State().nQueriesPerKind) {
        std::string start = RandomEnd(network, kind.bStartIsRoute, rng);
        std::string end = RandomEnd(network, kind.bEndIsRoute, rng);
        if (start != end) sample.emplace_back(std::move(start), std::move(end));
    }
    CBenchSearchHost host(kLimit);
    for (auto _ : state) {
        std::vector<double> seconds;
        for (const auto& query : sample) {
            CString result;
            // The clock is read around each query alone, so drawing the sample and counting lines
            // stay outside. Turning the two names into CString happens inside the timed span.
            const double begin = ThreadSeconds();
            try {
                kind.indexed(network.m_index, network.Table(), host, CString(query.first), CString(query.second),
                             result);
            } catch (const std::bad_alloc&) {
                // A refused query is timed into its own fields and never reaches the list of
                // seconds, so the median and worst times describe answered queries only. The loop
                // then goes on with the next query.
                const double elapsed = ThreadSeconds() - begin;
                ++row.nRefused;
                if (elapsed > row.slowestRefusalSeconds) {
                    row.slowestRefusalSeconds = elapsed;
                    row.slowestRefusedQuery = query.first + " -> " + query.second;
                }
                continue;
            }
            const double elapsed = ThreadSeconds() - begin;
            const long long lines = std::count(result.View().begin(), result.View().end(), '\n');
            // Compared before this time joins the list; afterwards it could never exceed the
            // maximum. The query and line count kept here therefore belong to the value that
            // sorted.back() gives below, and of equal times the first stays.
            if (seconds.empty() || elapsed > *std::max_element(seconds.begin(), seconds.end())) {
                row.nWorstLines = lines;
                row.worstQuery = query.first + " -> " + query.second;
            }
            row.nMostLines = std::max(row.nMostLines, lines);
            // Tracked apart because a long answer takes time just to write out; this shows the
            // slowest query whose answer is short.
            if (lines < 10000 && elapsed > row.worstSmallSeconds) {
                row.worstSmallSeconds = elapsed;
                row.worstSmallQuery = query.first + " -> " + query.second;
            }
            seconds.push_back(elapsed);
        }
        // When every query was refused there is no median to take, and indexing the empty list
        // would be undefined; the row keeps its -1 values.
        if (seconds.empty()) continue;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        // With an even count this is the upper of the two middle values: for 10 queries it is
        // index 5, the sixth fastest.
        row.medianSeconds = sorted[sorted.size() / 2];
        row.worstSeconds = sorted.back();
    }
    state.counters["median_ms"] = row.medianSeconds * 1000;
    state.counters["worst_ms"] = row.worstSeconds * 1000;
    state.counters["worst_lines"] = static_cast<double>(row.nWorstLines);
    state.counters["worst_under_10k_lines_ms"] = row.worstSmallSeconds * 1000;
}

}  // namespace

// Must run before the benchmarks are started, and PrintScaleSummary after them. Each text is
// written to a file and loaded from there, so the networks pass through the ordinary loader.
void RegisterScaleBenchmarks(CBenchResults& results, const std::string& cityPath, const std::string& generatedCity,
                             int nQueriesPerKind) {
    CScaleState& scale = State();
    scale.nQueriesPerKind = nQueriesPerKind;
    for (CScaleFile& file : MakeScaleFiles(cityPath, generatedCity)) {
        scale.files.push_back(std::make_unique<CGeneratedFile>(file.name, file.bytes));
        file.bytes = std::string();
        std::unique_ptr<CBenchNetwork> network = LoadBenchNetwork(file.name, scale.files.back()->Path());
        // A network that does not load gets no benchmarks and no rows, and the others still go
        // ahead.
        if (!network) continue;
        RegisterNetworkBenchmarks(*network, results, scale.files.back()->Path());
        for (const CSearchKind& kind : kSearchKinds) {
            scale.rows.push_back(std::make_unique<CScaleRow>());
            CScaleRow& row = *scale.rows.back();
            row.name = std::string(file.name) + "/" + kind.name;
            // Refers to the network object itself, not to the local unique_ptr, so it stays valid
            // when ownership moves into the state below.
            CBenchNetwork& loaded = *network;
            // One iteration already answers the whole sample. A fixed count of 1 also stops the
            // framework from repeating the run, which would add the same refusals to nRefused
            // again.
            benchmark::RegisterBenchmark(("scale/" + row.name + "/L3").c_str(), [&loaded, &kind, &row](benchmark::State& state) {
                RunSample(state, loaded, kind, row);
            })->Unit(benchmark::kMillisecond)->Iterations(1);
        }
        scale.networks.push_back(std::move(network));
    }
}

// Writes hub.txt, regionhubs.txt and regionchain.txt into a folder that must already exist. It
// stops at the first failure and leaves the files written before it in place.
bool WriteScaleFiles(const std::string& folder, const std::string& cityPath, const std::string& generatedCity) {
    for (const CScaleFile& file : MakeScaleFiles(cityPath, generatedCity)) {
        const std::string path = folder + "/" + file.name + ".txt";
        std::ofstream out(path, std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // One test covers both a failed open and a failed write, since writing to a stream that
        // did not open leaves it in the failed state.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), file.bytes.size());
    }
    return true;
}

void PrintScaleSummary() {
    if (State().rows.empty()) return;
    std::printf("\n== Scale: %d seeded queries per kind at limit %d, processor ms per query\n", State().nQueriesPerKind,
                kLimit);
    // Names in the rows are the network's own bytes, read as GBK, and have to be converted before
    // they reach the terminal.
    const CTextConverter converter("GBK", TerminalEncoding());
    std::printf("%-28s %10s %10s %12s %12s %16s  %s\n", "network/kind", "median", "worst", "worst lines", "most lines",
                "worst <10k lines", "worst query");
    for (const auto& row : State().rows) {
        std::printf("%-28s %10.3f %10.3f %12lld %12lld %16.3f  %s\n", row->name.c_str(), row->medianSeconds * 1000,
                    row->worstSeconds * 1000, row->nWorstLines, row->nMostLines, row->worstSmallSeconds * 1000,
                    converter.ConvertLenient(row->worstQuery).c_str());
        // The second line appears only when it adds something: if the slowest query already had a
        // short answer, both names are the same.
        if (row->worstSmallQuery != row->worstQuery && !row->worstSmallQuery.empty())
            std::printf("%-28s %72s  %s\n", "", "worst under 10,000 lines:",
                        converter.ConvertLenient(row->worstSmallQuery).c_str());
        if (row->nRefused > 0)
            std::printf("%-28s %d answers too long for a text (refused as out of memory), the slowest in %.3f ms:  %s\n",
                        "", row->nRefused, row->slowestRefusalSeconds * 1000,
                        converter.ConvertLenient(row->slowestRefusedQuery).c_str());
    }
}
