// OSM import benchmarks on the two real extracts (Accra: 554 routes, 11,428
// stop members; Florianópolis: 136 routes, 3,721): the whole conversion from
// the file as `kelvaro-query --import-osm` runs it, and the first pass alone
// (the relations). Each reports stop members per second of wall-clock time;
// the peak resident memory of the process so far is reported as a counter.
// Then plain against gzipped PBF of 18 and 72 MB (Accra's data blocks
// repeated): the plain file must never take longer than the gzipped one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/osm_bench.h"
#include "framework/encoding/text_converter.h"
#include "import/osm/osm_import.h"
#include "import/osm/osm_input.h"
#include "import/osm/osm_pbf_blocks.h"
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

// The extract with its data blocks repeated until it holds at least
// megabytes MB: the objects repeat, which the import reads past.
std::string GrownExtract(const std::string& extract, std::size_t megabytes) {
    COsmInput input(extract);
    COsmPbfBlocks blocks(input);
    std::string_view type;
    std::string_view blob;
    blocks.Next(type, blob);
    const std::string header = extract.substr(0, input.Consumed());
    const std::string data = extract.substr(input.Consumed());
    std::string grown = header;
    while (grown.size() < megabytes << 20) grown += data;
    return grown;
}

std::string Gzipped(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(packed.size() - stream.avail_out);
    deflateEnd(&stream);
    return packed;
}

void GrownBenchmark(benchmark::State& state, const std::string& path, bool gzipped) {
    std::ifstream in(path, std::ios::binary);
    const std::string grown = GrownExtract(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
        static_cast<std::size_t>(state.range(0)));
    const std::string file = gzipped ? Gzipped(grown) : grown;
    const EncodeFunction utf8 = [](const std::string& text, std::string& encoded) {
        encoded = text;
        return true;
    };
    for (auto _ : state) {
        std::string output;
        ImportOsmData(file, DefaultOsmImportOptions(), utf8, output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * grown.size()));
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

}  // namespace

void RegisterOsmBenchmarks() {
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
    const std::string accra = ExtractPath(kExtracts[0]);
    if (!std::ifstream(accra).good()) return;
    for (const bool gzipped : {false, true}) {
        benchmark::RegisterBenchmark(gzipped ? "osm/grown_pbf/gzipped" : "osm/grown_pbf/plain",
                                     [accra, gzipped](benchmark::State& state) { GrownBenchmark(state, accra, gzipped); })
            ->Arg(18)->Arg(72)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}
