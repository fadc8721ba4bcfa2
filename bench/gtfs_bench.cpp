// GTFS import benchmarks on New York's subway feed (565,093 stop_times
// rows): the whole conversion from the zip as the command runs it, the same
// from tables already in memory (no decompression), and the CSV reader alone
// over stop_times.txt; and on generated national feeds of 10 and 30 million
// rows (bench/national_feeds.h), written into a temporary folder for the
// run. Each reports stop_times rows per second; the peak resident memory of
// the process so far is reported as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/gtfs_bench.h"
#include "bench/national_feeds.h"
#include "framework/encoding/text_converter.h"
#include "import/gtfs/csv_reader.h"
#include "import/gtfs/feed_source.h"
#include "import/gtfs/gtfs_import.h"

namespace {

const char* const kTables[] = {"stops.txt", "routes.txt", "trips.txt", "stop_times.txt"};

std::string SubwayPath() { return std::string(KELVARO_SHARED_DATA_DIR) + "/gtfs/nyc_subway.zip"; }

std::string ReadTable(CFeedSource& feed, const char* name) {
    std::unique_ptr<CTableStream> stream = feed.OpenTable(name);
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t got; stream && (got = stream->Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    return bytes;
}

double PeakResidentMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class CGbk {
public:
    CGbk() : m_converter("UTF-8", "GBK") {}
    EncodeFunction Function() const {
        return [this](const std::string& utf8, std::string& encoded) { return m_converter.ConvertStrict(utf8, encoded); };
    }

private:
    CTextConverter m_converter;
};

// The feed is opened once; each conversion reads its tables afresh.
void ImportBenchmark(benchmark::State& state, CFeedSource& feed) {
    const CGbk gbk;
    long rows = 0;
    for (auto _ : state) {
        std::string output;
        const CImportSummary summary = ImportGtfsFeed(feed, gbk.Function(), output);
        rows += summary.stopTimesRows;
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(rows);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

// A national feed written for one benchmark and removed after it.
void NationalFeedBenchmark(benchmark::State& state, const CNationalFeedShape& shape) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kelvaro_" + std::string(shape.name));
    if (!WriteNationalFeed(shape, folder.string())) {
        state.SkipWithError("cannot write the generated feed");
        return;
    }
    ImportBenchmark(state, *OpenFeed(folder.string()));
    std::filesystem::remove_all(folder);
}

}  // namespace

void RegisterGtfsBenchmarks() {
    for (const CNationalFeedShape& shape : kNationalFeedShapes) {
        benchmark::RegisterBenchmark((std::string("gtfs/") + shape.name).c_str(), [&shape](benchmark::State& state) {
            NationalFeedBenchmark(state, shape);
        })->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    if (!std::ifstream(SubwayPath()).good()) return;
    benchmark::RegisterBenchmark("gtfs/nyc_subway/zip", [](benchmark::State& state) {
        ImportBenchmark(state, *OpenFeed(SubwayPath()));
    })->Unit(benchmark::kMillisecond);

    auto tables = std::make_shared<std::map<std::string, std::string>>();
    {
        const std::unique_ptr<CFeedSource> feed = OpenFeed(SubwayPath());
        for (const char* name : kTables) (*tables)[name] = ReadTable(*feed, name);
    }
    benchmark::RegisterBenchmark("gtfs/nyc_subway/memory", [tables](benchmark::State& state) {
        CMemoryFeed feed(*tables);
        ImportBenchmark(state, feed);
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("gtfs/nyc_subway/stop_times_csv", [tables](benchmark::State& state) {
        long rows = 0;
        CMemoryFeed feed(*tables);
        for (auto _ : state) {
            const std::unique_ptr<CTableStream> stream = feed.OpenTable("stop_times.txt");
            CCsvReader reader(*stream, "stop_times.txt");
            while (reader.ReadRow()) ++rows;
        }
        state.SetItemsProcessed(rows);
        state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                                static_cast<long long>(tables->at("stop_times.txt").size()));
    })->Unit(benchmark::kMillisecond);
}
