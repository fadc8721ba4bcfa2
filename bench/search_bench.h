// The benchmarks of one run and what they measured. Every benchmark writes
// its figures into a row of CBenchResults, so that after the run one summary
// can set the engine's time beside the plain search's, with the ratio, and
// beside the cost of loading and indexing each network.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_networks.h"
#include "bench/query_sample.h"

namespace benchmark {
class State;
}

struct CQueryRow {
    const CBenchNetwork* pNetwork;
    const CSearchKind* pKind;
    const CBenchQuery* pQuery;
    int nQuery;                // position in the kind's sample
    int nLimit;
    double plainEstimate;      // seconds
    bool bPlainRegistered = false;
    long long nLines = -1;
    std::size_t nBytes = 0;
    double engineSeconds = -1;
    double plainSeconds = -1;
    bool bMismatch = false;
};

struct CNetworkRow {
    CBenchNetwork* pNetwork;
    double loadSeconds = -1;    // from the load benchmark, when it ran
    double indexSeconds = -1;   // from the index benchmark, when it ran
    std::size_t nFileBytes = 0;
};

struct CBenchResults {
    std::vector<std::unique_ptr<CNetworkRow>> networks;
    std::vector<std::unique_ptr<CQueryRow>> queries;
    double loaderWorkloadSeconds = -1;
    std::size_t loaderWorkloadBytes = 0;
    std::size_t nLargestRunAnswerBytes = 0;
    double plainBudgetSeconds = 60;
};

// Load and index benchmarks of a network, then engine and plain benchmarks
// for every kind, limit 0 to 3 and query of the sample. The plain search is
// left out where its estimate exceeds the budget.
void RegisterNetworkBenchmarks(CBenchNetwork& network, CBenchResults& results, const std::string& strPath);
void RegisterSearchBenchmarks(CBenchNetwork& network, const std::vector<std::vector<CBenchQuery>>& samples,
                              CBenchResults& results);
// The loader on a generated file of about 10 MB.
void RegisterLoaderBenchmark(CBenchResults& results);
// Loads the file once per iteration, timing the load alone; answers the mean
// seconds per load.
double BenchmarkLoads(benchmark::State& state, const std::string& strPath, std::size_t nFileBytes);

void PrintSummary(const CBenchResults& results);
