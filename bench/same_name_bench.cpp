// same_name/<N>: ClusterPlaces over N places named 临时站, on a square grid
// of points 0.006° (about 670 m north to south) apart around Guangzhou, so
// that every place becomes a station of its own; items are places.
#include "bench/same_name_bench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "import/common/station_clusters.h"

namespace {

std::vector<CNamedPlace> PlacesApart(long count) {
    const long side = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<CNamedPlace> places;
    for (long i = 0; i < count; ++i) {
        places.push_back({"临时站", 22.5 + 0.006 * static_cast<double>(i / side), 113.0 + 0.006 * static_cast<double>(i % side), true});
    }
    return places;
}

}  // namespace

void RegisterSameNameBenchmarks() {
    for (const long count : {5000L, 20000L}) {
        benchmark::RegisterBenchmark(("same_name/" + std::to_string(count)).c_str(), [count](benchmark::State& state) {
            const std::vector<CNamedPlace> places = PlacesApart(count);
            for (auto _ : state) {
                const CStationClusters clusters = ClusterPlaces(places);
                if (clusters.names.size() != places.size()) state.SkipWithError("places closer than 500 m");
                benchmark::DoNotOptimize(clusters.names.data());
            }
            state.SetItemsProcessed(state.iterations() * count);
        })->Unit(benchmark::kMillisecond);
    }
}
