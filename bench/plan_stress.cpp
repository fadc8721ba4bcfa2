// The ranked plans on a fan and on a station passed many times.
#include "bench/plan_stress.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "bench/generated_files.h"
#include "route/recording_loader_owner.h"
#include "search/plans/plan_search.h"
#include "search/plans/plan_text.h"
#include "search/route_search.h"

namespace {

// Times the ranked plan search from S to T on generated networks with very many plans or very many
// visits to one station. Registration generates each text, loads it through a file and hands the
// resulting network to the benchmark lambdas, so all the networks are in memory before the first
// query is timed. RunQuery sends the plans to a sink that formats each line and keeps only its
// length. The same generators and case tables supply WritePlanStressFiles.
struct CStressCase {
    const char* name;
    int nFrom;        // a fan's routes either side; 0 for a repeated station
    int nVisits;
};

// Registration uses nFrom for both sides of the fan, so the names give the square: 250 * 250 =
// 62,500 plans, 500 * 500 = 250,000 and 1000 * 1000 = 1,000,000.
const CStressCase kFans[] = {{"fan_62k", 250, 0}, {"fan_250k", 500, 0}, {"fan_1m", 1000, 0}};
const CStressCase kRepeated[] = {{"repeated_16k", 0, 16000}, {"repeated_32k", 0, 32000}, {"repeated_64k", 0, 64000}};

// Linux gives ru_maxrss in KiB, hence the one division. It is a high-water mark of the whole
// process and does not fall when memory is freed.
double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Writes each entry's line as the command-line tool would, and forgets it.
class CDiscardingSink : public ranked_plans::CPlanSink {
public:
    void BeginEntries(int) override {}
    void Entry(int nNumber, const CPlanEntry& entry) override {
        // Building the line keeps the cost of formatting in the measured time, while adding up
        // only its length keeps the output from growing in memory.
        m_nBytes += ranked_plans::PlanLine(nNumber, entry).GetLength();
    }
    void EndEntries(int nMore) override { m_nBytes += ranked_plans::MoreLine(nMore).GetLength(); }
    long long m_nBytes = 0;
};

struct CStressNetwork {
    CRouteSearch search;
    CRouteIndex index;
    CRouteShapes shapes;
};

// The order matters: the index is built from the loaded search, and the shapes from that index.
// The generated file has to exist until Load returns, so it is a local of this function.
std::shared_ptr<CStressNetwork> LoadText(const std::string& text) {
    auto network = std::make_shared<CStressNetwork>();
    const CGeneratedFile file("plan_stress", text);
    CRecordingLoaderOwner owner(network->search, CRecordingLoaderOwner::Pickers::endUnread);
    owner.Load(CString(file.Path()));
    network->index.Synchronize(network->search);
    network->shapes.Synchronize(network->index, network->search);
    return network;
}

void RunQuery(benchmark::State& state, CStressNetwork& network, int nLimit, int nShown) {
    const int start = network.index.FindStop(CString("S")), end = network.index.FindStop(CString("T"));
    long long bytes = 0;
    int more = 0;
    for (auto _ : state) {
        // A new sink for each iteration makes text_MiB the output of one query, however many
        // iterations run.
        CDiscardingSink sink;
        more = ranked_plans::SearchPlans(network.index, network.shapes, network.search, start, end, nLimit, nShown,
                                         sink).nMore;
        bytes = sink.m_nBytes;
    }
    state.counters["text_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["more"] = more;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

}  // namespace

// GenerateFan(2, 2) writes "a0 S P0", "a1 S P1", "c P0 P1 Q0 Q1", "b0 Q0 T" and "b1 Q1 T". The
// lines grow with the sum of the two sides and the plans with their product: 1000 a side is 2001
// lines for a million plans.
std::string GenerateFan(int nFrom, int nTo) {
    std::string text;
    for (int i = 0; i < nFrom; ++i) text += "a" + std::to_string(i) + " S P" + std::to_string(i) + "\n";
    text += "c";
    for (int i = 0; i < nFrom; ++i) text += " P" + std::to_string(i);
    for (int j = 0; j < nTo; ++j) text += " Q" + std::to_string(j);
    text += "\n";
    for (int j = 0; j < nTo; ++j) text += "b" + std::to_string(j) + " Q" + std::to_string(j) + " T\n";
    return text;
}

// GenerateRepeatedStation(2) writes "x S H", "z H u0 H u1" and "y u1 T". nVisits must be at least
// 1, since the last line names station u(nVisits - 1), which z has to pass.
std::string GenerateRepeatedStation(int nVisits) {
    std::string text = "x S H\nz";
    for (int i = 0; i < nVisits; ++i) text += " H u" + std::to_string(i);
    text += "\ny u" + std::to_string(nVisits - 1) + " T\n";
    return text;
}

void RegisterPlanStressBenchmarks() {
    for (const CStressCase& fan : kFans) {
        auto network = LoadText(GenerateFan(fan.nFrom, fan.nFrom));
        const std::string prefix = std::string("plans_stress/") + fan.name + "/";
        // Both variants share one loaded network, so they differ only in the number of plans
        // shown. The limit of 2 is the fewest changes that lead from S to T.
        for (const int shown : {10, 0}) {
            benchmark::RegisterBenchmark((prefix + "top" + std::to_string(shown)).c_str(),
                                         [network, shown](benchmark::State& state) {
                                             RunQuery(state, *network, 2, shown);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    for (const CStressCase& repeated : kRepeated) {
        auto network = LoadText(GenerateRepeatedStation(repeated.nVisits));
        const std::string prefix = std::string("plans_stress/") + repeated.name + "/";
        for (const int limit : {2, 3}) {
            benchmark::RegisterBenchmark((prefix + "L" + std::to_string(limit)).c_str(),
                                         [network, limit](benchmark::State& state) {
                                             RunQuery(state, *network, limit, 10);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

bool WritePlanStressFiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const CStressCase& fan : kFans) files.emplace_back(fan.name, GenerateFan(fan.nFrom, fan.nFrom));
    // Written to disk only: this fan of 2000 * 2000 = 4,000,000 plans has no registered benchmark.
    files.emplace_back("fan_4m", GenerateFan(2000, 2000));
    for (const CStressCase& repeated : kRepeated) files.emplace_back(repeated.name, GenerateRepeatedStation(repeated.nVisits));
    for (const auto& [name, text] : files) {
        const std::string path = folder + "/" + name + ".txt";
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Flushing first brings out write errors still hidden in the buffer. A file that could not
        // be opened is caught here too, as the stream stays failed. Files written before the
        // failure remain.
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
