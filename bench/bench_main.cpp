// kelvaro_bench: the loader, the index and the indexed engine against the
// plain searches, on the real networks of the shared data folder and a
// generated city of 10,000 routes. Google Benchmark's own flags apply
// (--benchmark_filter=engine/guangzhou, ...); --plain_budget_s=N sets how long
// a plain search may be expected to take and still be run (default 60);
// --scale runs the scale benchmarks instead (bench/scale_bench.h), with
// --scale_queries=N queries of each kind (default 50), and
// --write_scale_files=DIR only writes their data files into DIR;
// --write_cptond_cities=DIR only writes the CPTOND benchmarks' generated
// city folders into DIR; --pinyin runs only the pinyin finder's
// benchmarks (bench/pinyin_bench.h); --walking_plans runs only the walking
// plans' benchmarks (bench/walking_plans_bench.h);
// --write_national_feeds=DIR only writes the generated national GTFS feeds
// (bench/national_feeds.h) into DIR, one folder each.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/cptond_bench.h"
#include "bench/generated_files.h"
#include "bench/gtfs_bench.h"
#include "bench/pinyin_bench.h"
#include "bench/plan_stress.h"
#include "bench/plans_bench.h"
#include "bench/same_name_bench.h"
#include "bench/osm_bench.h"
#include "bench/national_feeds.h"
#include "bench/scale_bench.h"
#include "bench/search_bench.h"
#include "bench/walking_plans_bench.h"

namespace {

constexpr int kQueriesPerLevel = 2;
constexpr int kDraws = 2000;
constexpr int kGeneratedRoutes = 10000;

// Takes --name=VALUE (or --name alone, VALUE empty) out of the arguments
// before the library sees them; false when it is not there.
bool TakeOption(int& argc, char** argv, const char* name, std::string& value) {
    const std::string prefix = std::string("--") + name;
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == prefix || argument.rfind(prefix + "=", 0) == 0) {
            found = true;
            value = argument.size() > prefix.size() ? argument.substr(prefix.size() + 1) : std::string();
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    CBenchResults results;
    std::string value;
    if (TakeOption(argc, argv, "plain_budget_s", value)) results.plainBudgetSeconds = std::atof(value.c_str());
    const bool bScale = TakeOption(argc, argv, "scale", value);
    int nScaleQueries = 50;
    if (TakeOption(argc, argv, "scale_queries", value)) nScaleQueries = std::max(1, std::atoi(value.c_str()));
    std::string scaleFolder;
    const bool bWriteScaleFiles = TakeOption(argc, argv, "write_scale_files", scaleFolder);
    const bool bPinyinOnly = TakeOption(argc, argv, "pinyin", value);
    const bool bPlansOnly = TakeOption(argc, argv, "plans", value);
    const bool bPlanStressOnly = TakeOption(argc, argv, "plans_stress", value);
    const bool bWalkingPlansOnly = TakeOption(argc, argv, "walking_plans", value);
    std::string stressFolder;
    if (TakeOption(argc, argv, "write_plan_stress", stressFolder)) return WritePlanStressFiles(stressFolder) ? 0 : 1;
    std::string cptondFolder;
    const bool bWriteCptondCities = TakeOption(argc, argv, "write_cptond_cities", cptondFolder);
    std::string nationalFolder;
    if (TakeOption(argc, argv, "write_national_feeds", nationalFolder)) return WriteNationalFeeds(nationalFolder) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (bWriteCptondCities) return WriteCptondCities(cptondFolder) ? 0 : 1;

    const std::string data = KELVARO_SHARED_DATA_DIR;
    if (bWriteScaleFiles) {
        return WriteScaleFiles(scaleFolder, data + "/guangzhou_bus.txt", GenerateCity(kGeneratedRoutes, 7)) ? 0 : 1;
    }
    if (bScale) {
        RegisterScaleBenchmarks(results, data + "/guangzhou_bus.txt", GenerateCity(kGeneratedRoutes, 7), nScaleQueries);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrintSummary(results);
        PrintScaleSummary();
        return 0;
    }

    if (bPlanStressOnly) {
        RegisterPlanStressBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    if (bWalkingPlansOnly) {
        RegisterWalkingPlansBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrintWalkingPlansSummary();
        return 0;
    }
    if (bPlansOnly) {
        RegisterPlansBenchmarks("guangzhou", data + "/guangzhou_bus.txt");
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrintPlansSummary();
        return 0;
    }
    RegisterPinyinBenchmarks("guangzhou", data + "/guangzhou_bus.txt");
    RegisterPinyinLongNameBenchmarks();
    if (bPinyinOnly) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrintPinyinSummary();
        return 0;
    }
    RegisterPlansBenchmarks("guangzhou", data + "/guangzhou_bus.txt");
    RegisterWalkingPlansBenchmarks();
    RegisterPlanStressBenchmarks();
    RegisterLoaderBenchmark(results);
    RegisterGtfsBenchmarks();
    RegisterCptondBenchmarks();
    RegisterSameNameBenchmarks();
    RegisterOsmBenchmarks();

    const CGeneratedFile city("city", GenerateCity(kGeneratedRoutes, 7));
    struct Source { std::string name, path; };
    const std::vector<Source> sources = {
        {"guangzhou_bus.txt", data + "/guangzhou_bus.txt"},
        {"hongkong_kmb.txt", data + "/hongkong_kmb.txt"},
        {"nyc_mta_bus.txt", data + "/nyc_mta_bus.txt"},
        {"generated_10000_routes", city.Path()},
    };
    std::vector<std::unique_ptr<CBenchNetwork>> networks;
    std::vector<std::vector<std::vector<CBenchQuery>>> samples;
    for (const Source& source : sources) {
        std::unique_ptr<CBenchNetwork> network = LoadBenchNetwork(source.name, source.path);
        if (!network) continue;
        std::fprintf(stderr, "%s: loaded; drawing the query sample\n", source.name.c_str());
        std::vector<std::vector<CBenchQuery>> kinds;
        for (unsigned k = 0; k < 4; ++k) {
            kinds.push_back(SampleQueries(*network, kSearchKinds[k], 7919 * (k + 1) + static_cast<unsigned>(networks.size()),
                                          kQueriesPerLevel, kDraws));
        }
        networks.push_back(std::move(network));
        samples.push_back(std::move(kinds));
    }
    for (std::size_t i = 0; i < networks.size(); ++i) {
        for (const Source& source : sources) {
            if (source.name == networks[i]->m_strName) RegisterNetworkBenchmarks(*networks[i], results, source.path);
        }
    }
    for (std::size_t i = 0; i < networks.size(); ++i) RegisterSearchBenchmarks(*networks[i], samples[i], results);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary(results);
    PrintPinyinSummary();
    PrintPlansSummary();
    PrintWalkingPlansSummary();
    return 0;
}
