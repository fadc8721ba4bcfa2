// The load, index and search benchmarks of each network.
#include "bench/search_bench.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the benchmark's loop and answers the mean seconds per iteration of
// this call (Google Benchmark calls a benchmark several times while it picks
// the iteration count; the last call is the one it reports).
template <typename Body>
double TimedLoop(benchmark::State& state, Body&& body) {
    // Counts its own iterations so that the mean can be stored in a row for the summary as well as
    // reported by the framework. The answer is -1 when the loop never ran.
    long long iterations = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        body();
        ++iterations;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return iterations > 0 ? seconds / static_cast<double>(iterations) : -1;
}

long long CountLines(const CString& text) {
    return std::count(text.View().begin(), text.View().end(), '\n');
}

// A size that cannot be read becomes 0 instead of an exception.
std::size_t FileSize(const std::string& strPath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(strPath, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

// Cuts at the first underscore, so "city_a_b" becomes "city"; without one, find returns npos and
// the whole name stays. Networks that agree up to the underscore would get the same benchmark
// names.
std::string ShortName(const std::string& text) { return text.substr(0, text.find('_')); }

// Fills the row's engine figures. Each call overwrites them, so the values of the last and
// reported call remain. The const_cast is there because the search takes the index and table by
// non-const reference while the row holds a const pointer.
void RunEngine(benchmark::State& state, CQueryRow& row, CBenchResults& results) {
    CBenchNetwork& network = *const_cast<CBenchNetwork*>(row.pNetwork);
    CBenchSearchHost host(row.nLimit);
    const CString start(row.pQuery->m_strStart), end(row.pQuery->m_strEnd);
    CString result;
    row.engineSeconds = TimedLoop(state, [&] {
        // Every iteration starts from an empty result, so the text left after the loop is one
        // answer and its lines can be counted outside the timing.
        result = CString();
        row.pKind->indexed(network.m_index, network.Table(), host, start, end, result);
        benchmark::DoNotOptimize(result);
    });
    row.nLines = CountLines(result);
    row.nBytes = static_cast<std::size_t>(result.GetLength());
    results.nLargestRunAnswerBytes = std::max(results.nLargestRunAnswerBytes, row.nBytes);
    state.counters["lines"] = static_cast<double>(row.nLines);
}

// Times the plain search and then checks the engine against it on the same query and limit.
void RunPlain(benchmark::State& state, CQueryRow& row) {
    CBenchNetwork& network = *const_cast<CBenchNetwork*>(row.pNetwork);
    CBenchSearchHost host(row.nLimit);
    const CString start(row.pQuery->m_strStart), end(row.pQuery->m_strEnd);
    CString result;
    row.plainSeconds = TimedLoop(state, [&] {
        result = CString();
        row.pKind->plain(network.Table(), host, start, end, result);
        benchmark::DoNotOptimize(result);
    });
    CString engineResult;
    // The engine is asked again here, after the timed loop, so the check works even when the
    // engine's benchmark was filtered out and adds nothing to the plain time.
    row.pKind->indexed(network.m_index, network.Table(), host, start, end, engineResult);
    row.bMismatch = engineResult != result;
    if (row.bMismatch) state.SkipWithError("the engine's answer differs from the plain search's");
    state.counters["lines"] = static_cast<double>(CountLines(result));
}

}  // namespace

// Registers the load and index benchmarks. The network and results must outlive the benchmark run,
// because the row and the lambdas point to them.
void RegisterNetworkBenchmarks(CBenchNetwork& network, CBenchResults& results, const std::string& strPath) {
    results.networks.push_back(std::make_unique<CNetworkRow>(CNetworkRow{&network}));
    results.networks.back()->nFileBytes = FileSize(strPath);
    CNetworkRow& row = *results.networks.back();
    // The path is captured by value since the caller's string may be gone when the benchmark runs;
    // the row is captured by reference and stays put behind its unique_ptr.
    benchmark::RegisterBenchmark(("load/" + ShortName(network.m_strName)).c_str(), [&row, strPath](benchmark::State& state) {
        row.loadSeconds = BenchmarkLoads(state, strPath, row.nFileBytes);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("index/" + ShortName(network.m_strName)).c_str(), [&row](benchmark::State& state) {
        row.indexSeconds = TimedLoop(state, [&] {
            // A new index in each iteration makes Synchronize do the full build; its construction
            // and destruction are part of the measured time.
            CRouteIndex index;
            index.Synchronize(row.pNetwork->Table());
            benchmark::DoNotOptimize(index);
        });
    })->Unit(benchmark::kMillisecond);
}

// samples[k] holds the queries of kSearchKinds[k], so the outer order must match that table and
// have no more than its four entries. Rows keep pointers to the queries, so the samples must stay
// alive and unchanged until the benchmarks have run.
void RegisterSearchBenchmarks(CBenchNetwork& network, const std::vector<std::vector<CBenchQuery>>& samples,
                              CBenchResults& results) {
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const CSearchKind& kind = kSearchKinds[k];
        for (int limit = 0; limit <= 3; ++limit) {
            for (std::size_t q = 0; q < samples[k].size(); ++q) {
                const CBenchQuery& query = samples[k][q];
                // The estimate reads the network's mean costs of the two primitives, which must
                // therefore be set before this call.
                results.queries.push_back(std::make_unique<CQueryRow>(CQueryRow{
                    &network, &kind, &query, static_cast<int>(q), limit,
                    EstimatePlainSeconds(network, kind, query, limit)}));
                CQueryRow& row = *results.queries.back();
                const std::string name = ShortName(network.m_strName) + "/" + kind.name + "/L" +
                                         std::to_string(limit) + "/q" + std::to_string(q);
                benchmark::RegisterBenchmark(("engine/" + name).c_str(), [&row, &results](benchmark::State& state) {
                    RunEngine(state, row, results);
                })->Unit(benchmark::kMicrosecond)->MinTime(0.05);
                // The plain cost grows by about the number of routes with each change. With 10
                // routes at either end and 1,000 in all, level 1 makes 100 transfer calls, level 2
                // makes 200,000 and level 3 makes 300,000,000. Over the budget, the query keeps
                // its engine benchmark and its estimate but gets no plain run.
                if (row.plainEstimate > results.plainBudgetSeconds) continue;
                row.bPlainRegistered = true;
                auto* plain = benchmark::RegisterBenchmark(("plain/" + name).c_str(), [&row](benchmark::State& state) {
                    RunPlain(state, row);
                });
                plain->Unit(benchmark::kMillisecond);
                // A long plain search is timed once; repeating it would add
                // nothing but minutes.
                if (row.plainEstimate > 0.2) plain->Iterations(1); else plain->MinTime(0.1);
            }
        }
    }
}
