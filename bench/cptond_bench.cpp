// CPTOND import benchmarks: the whole conversion of a generated city folder
// as the command runs it (layers read through shapelib, places, clusters,
// the file's bytes in GBK). Each reports stop records per second and the
// peak resident memory of the process so far.
#include "bench/cptond_bench.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "bench/cptond_city.h"
#include "framework/encoding/text_converter.h"
#include "import/cptond/cptond_import.h"

namespace {

struct CBenchCity {
    const char* name;
    long records;
};
const CBenchCity kCities[] = {{"guangzhou_62000", 62000}, {"large_300000", 300000}};

double PeakResidentMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A generated city in a temporary folder, removed at the end of the run.
class CCityFolder {
public:
    explicit CCityFolder(const CBenchCity& city)
        : m_path((std::filesystem::temp_directory_path() / ("kelvaro_bench_cptond_" + std::string(city.name))).string()) {
        m_written = WriteCptondCity(m_path, city.records, 7);
    }
    ~CCityFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::string& Path() const { return m_path; }
    bool Written() const { return m_written; }

private:
    std::string m_path;
    bool m_written;
};

void ImportBenchmark(benchmark::State& state, const CCityFolder& folder) {
    const CTextConverter toGbk("UTF-8", "GBK");
    const EncodeFunction encode = [&toGbk](const std::string& utf8, std::string& encoded) {
        return toGbk.ConvertStrict(utf8, encoded);
    };
    long records = 0;
    for (auto _ : state) {
        std::string output;
        records += ImportCptondFolders({folder.Path()}, encode, output).records;
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(records);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

}  // namespace

// Each city is written on its benchmark's first run, so that runs of other
// benchmarks do not pay for it.
void RegisterCptondBenchmarks() {
    for (const CBenchCity& city : kCities) {
        auto folder = std::make_shared<std::unique_ptr<CCityFolder>>();
        benchmark::RegisterBenchmark((std::string("cptond/") + city.name).c_str(), [folder, city](benchmark::State& state) {
            if (!*folder) *folder = std::make_unique<CCityFolder>(city);
            if (!(*folder)->Written()) {
                state.SkipWithError("the generated city could not be written");
                return;
            }
            ImportBenchmark(state, **folder);
        })->Unit(benchmark::kMillisecond);
    }
}

bool WriteCptondCities(const std::string& folder) {
    for (const CBenchCity& city : kCities) {
        if (!WriteCptondCity(folder + "/" + city.name, city.records, 7)) return false;
    }
    return true;
}
