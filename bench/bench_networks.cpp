// Loading and measuring the benchmark networks.
#include "bench/bench_networks.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Heap of a copy of the table: the records, their names and station lists.
std::size_t MeasureTableBytes(const CRouteTable& table) {
    // The copy is sized as the difference between two heap readings, so nothing else that stays
    // allocated may be created between them.
    const std::size_t before = HeapBytesInUse();
    CRouteTable copy;
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        auto route = std::make_unique<CRouteInfo>();
        route->m_strName = table.GetRoute(i)->m_strName;
        const CStringArray& stops = table.GetRoute(i)->m_arrStops;
        for (int s = 0; s < stops.GetSize(); ++s) route->m_arrStops.Add(stops.GetAt(s));
        copy.AppendRoute(std::move(route));
    }
    // Read while the copy still holds its routes; after DeleteAllRoutes the difference would no
    // longer show what the records take.
    const std::size_t bytes = HeapBytesInUse() - before;
    copy.DeleteAllRoutes();
    return bytes;
}

// Mean cost of the primitives over random routes of the table, which is
// what the plain search's inner loops spend their time on.
void CalibratePrimitives(CBenchNetwork& network) {
    // The table must have at least one route, since pick draws from 0 to count - 1.
    // LoadBenchNetwork returns before this call when the table is empty. The fixed seed gives the
    // same pairs on each run.
    CRouteTable& table = network.Table();
    const int count = table.GetRouteCount();
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> pick(0, count - 1);
    constexpr int kCalls = 20000;
    int hits = 0;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kCalls; ++i) hits += table.FindTransferStop(pick(rng), pick(rng)).IsEmpty() ? 0 : 1;
    network.m_transferStopSeconds = SecondsSince(start) / kCalls;
    start = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
        const CStringArray& stops = table.GetRoute(pick(rng))->m_arrStops;
        // A route without stations still gets its lookup, with "-" as the name, so the time is
        // divided by the number of calls really made.
        const CString strStop = stops.GetSize() > 0 ? stops.GetAt(0) : CString("-");
        hits += table.IsStopOnRoute(strStop, pick(rng)) ? 1 : 0;
    }
    network.m_stopOnRouteSeconds = SecondsSince(start) / kCalls;
    // Uses the sum of both loops' results, so the optimizer cannot drop the calls being timed.
    benchmark::DoNotOptimize(hits);
}

}  // namespace

std::size_t HeapBytesInUse() {
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    // With both readings 0, the table and index sizes derived from them come out as 0 too.
    return 0;
#endif
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::size_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB: 2048 becomes 2,097,152 bytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

std::unique_ptr<CBenchNetwork> LoadBenchNetwork(const std::string& strName, const std::string& strPath) {
    auto network = std::make_unique<CBenchNetwork>();
    network->m_strName = strName;
    Clock::time_point start = Clock::now();
    network->m_owner.Load(CString(strPath));
    network->m_loadSeconds = SecondsSince(start);
    if (network->m_owner.m_nFileErrorReports > 0 || network->Table().GetRouteCount() == 0) {
        std::fprintf(stderr, "%s: cannot load %s; left out\n", strName.c_str(), strPath.c_str());
        return nullptr;
    }
    for (int i = 0; i < network->Table().GetRouteCount(); ++i) {
        network->m_nStationEntries += network->Table().GetRoute(i)->m_arrStops.GetSize();
    }

    // Taken after loading and before the index is built, so the difference covers the index alone.
    // MeasureTableBytes runs later for the same reason: its copy must not fall between these
    // readings.
    const std::size_t before = HeapBytesInUse();
    start = Clock::now();
    network->m_index.Synchronize(network->Table());
    network->m_indexSeconds = SecondsSince(start);
    network->m_nIndexBytes = HeapBytesInUse() - before;
    network->m_nTableBytes = MeasureTableBytes(network->Table());
    CalibratePrimitives(*network);
    return network;
}
