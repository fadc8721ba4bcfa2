// Loader benchmarks: LoadRouteFile with the in-memory pickers of the
// command-line tool, on a generated file of about 10 MB with 200,000 station
// occurrences, and on each network's file.
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

#include "bench/generated_files.h"
#include "framework/encoding/text_converter.h"
#include "bench/search_bench.h"

namespace {

constexpr int kRoutes = 5000;
constexpr int kStopsPerRoute = 40;      // 200,000 station occurrences
constexpr int kDistinctStops = 20000;
constexpr int kStopBytes = 52;          // with the blanks, just over 10 MiB

}  // namespace

double BenchmarkLoads(benchmark::State& state, const std::string& strPath, std::size_t nFileBytes) {
    long long iterations = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto table = std::make_unique<CRouteTable>();
        CRecordingLoaderOwner owner(*table, CRecordingLoaderOwner::Pickers::endUnread);
        const auto start = std::chrono::steady_clock::now();
        owner.Load(CString(strPath));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++iterations;
        state.PauseTiming();
        if (owner.LoadFailed()) state.SkipWithError("the file did not load");
        table.reset();  // freeing is not part of the load
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<long long>(nFileBytes) * iterations);
    return iterations > 0 ? seconds / static_cast<double>(iterations) : -1;
}

void RegisterLoaderBenchmark(CBenchResults& results) {
    auto file = std::make_shared<CGeneratedFile>(
        "loader", GenerateLoaderWorkload(kRoutes, kStopsPerRoute, kDistinctStops, kStopBytes, 2024));
    results.loaderWorkloadBytes = file->Size();
    benchmark::RegisterBenchmark("load/generated_10MB_200k_stations", [file, &results](benchmark::State& state) {
        results.loaderWorkloadSeconds = BenchmarkLoads(state, file->Path(), file->Size());
    })->Unit(benchmark::kMillisecond);

    // The same workload saved in UTF-8 without a byte-order mark, as Notepad
    // saves it: the whole file is checked before it is read again and
    // converted to GB18030 on the way.
    // (A byte pair GBK leaves undefined becomes \xHH text.)
    const std::string utf8 = CTextConverter("GBK", "UTF-8").ConvertLenient(
        GenerateLoaderWorkload(kRoutes, kStopsPerRoute, kDistinctStops, kStopBytes, 2024));
    auto utf8File = std::make_shared<CGeneratedFile>("loader_utf8", utf8);
    benchmark::RegisterBenchmark("load/generated_10MB_200k_stations_utf8", [utf8File](benchmark::State& state) {
        BenchmarkLoads(state, utf8File->Path(), utf8File->Size());
    })->Unit(benchmark::kMillisecond);
}
