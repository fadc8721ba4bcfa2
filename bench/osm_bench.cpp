// OSM import benchmarks on the two real extracts (Accra: 554 routes, 11,428
// stop members; Florianópolis: 136 routes, 3,721): the whole conversion from
// the file as `kelvaro-query --import-osm` runs it, and the first pass alone
// (the relations). Each reports stop members per second of wall-clock time,
// since the library parses in threads of its own; the peak resident memory
// of the process so far is reported as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/osm_bench.h"
#include "framework/core/text_converter.h"
#include "import/osm/osm_import.h"
#include "import/osm/osm_reader.h"
#include "import/osm/osm_relations.h"

namespace {

const char* const kExtracts[] = {"gh_accra", "br_florianopolis"};

std::string ExtractPath(const std::string& name) {
    return std::string(KELVARO_SHARED_DATA_DIR) + "/osm/" + name + ".osm.pbf";
}

double PeakResidentMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ConvertBenchmark(benchmark::State& state, const std::string& path) {
    const CTextConverter toGbk("UTF-8", "GBK");
    const EncodeFunction gbk = [&](const std::string& utf8, std::string& encoded) {
        return toGbk.ConvertStrict(utf8, encoded);
    };
    long members = 0;
    for (auto _ : state) {
        std::string output;
        members += ImportOsmFile(path, DefaultOsmImportOptions(), gbk, output).stopMembers;
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(members);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

void RelationsBenchmark(benchmark::State& state, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long members = 0;
    for (auto _ : state) {
        const COsmRelations relations = ReadOsmRelations(file, DefaultOsmImportOptions());
        for (const COsmRoute& route : relations.routes) members += static_cast<long>(route.stops.size());
    }
    state.SetItemsProcessed(members);
}

}  // namespace

void RegisterOsmBenchmarks() {
    if (!CanReadOsmFiles()) return;
    for (const char* name : kExtracts) {
        const std::string path = ExtractPath(name);
        if (!std::ifstream(path).good()) continue;
        benchmark::RegisterBenchmark(("osm/" + std::string(name) + "/convert").c_str(), [path](benchmark::State& state) {
            ConvertBenchmark(state, path);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("osm/" + std::string(name) + "/relations").c_str(), [path](benchmark::State& state) {
            RelationsBenchmark(state, path);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}
