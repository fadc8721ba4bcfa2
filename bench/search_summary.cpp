// The summary printed after the run: each network's load and index cost and
// size, every query's engine time beside the plain search's with the ratio,
// and the figures the engine is held to.
#include <algorithm>
#include <cstdio>

#include "bench/search_bench.h"
#include "framework/encoding/text_converter.h"

namespace {

// Turns the rows the benchmarks filled into printed tables. PrintSummary goes through the networks
// first, then the queries, then the targets, and ends with one warning if a row is marked as a
// mismatch. Nothing is timed here and the rows are only read, so the benchmarks must have run
// before. A negative time in a row means that its benchmark did not run; the helpers turn it into
// "-", and the loops leave such rows out of the figures they pick.
constexpr double kMiB = 1024.0 * 1024.0;

// Cuts a name at its first underscore, so "nyc_subway" becomes "nyc". Without an underscore, find
// gives npos and substr keeps the whole name.
std::string ShortName(const std::string& text) { return text.substr(0, text.find('_')); }

// The last level the search ran at the row's limit.
int LastLevelRun(const CQueryRow& row) {
    const int highest = HighestLevel(*row.pKind, row.nLimit);
    // A negative answer level means no level answered, so the search went on to the highest one.
    // With a highest level of 3, an answer at level 1 gives 1 and no answer gives 3; min keeps an
    // answer level beyond the row's limit from being reported.
    return row.pQuery->m_nAnswerLevel >= 0 ? std::min(row.pQuery->m_nAnswerLevel, highest) : highest;
}

// Times under 10 ms get four decimals, so that fast queries do not all round to the same figure:
// 0.00123 s gives "1.2300", 0.25 s gives "250.0". The -1 of a time not taken gives "-".
std::string Milliseconds(double seconds) {
    if (seconds < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, seconds < 0.01 ? "%.4f" : "%.1f", seconds * 1000);
    return text;
}

// In seconds, unlike the other time columns: two significant digits below 10 (0.0321 gives
// "0.032"), whole seconds from there on (75.4 gives "75").
std::string Estimate(const CQueryRow& row) {
    char text[32];
    std::snprintf(text, sizeof text, row.plainEstimate < 10 ? "%.2g" : "%.0f", row.plainEstimate);
    return text;
}

// Plain time over engine time. 2 s measured against 0.004 s gives "500"; an estimate of 90 s
// against 0.003 s gives "~30000".
std::string RatioColumn(const CQueryRow& row) {
    // Catches both the -1 of an engine benchmark that did not run and a zero that cannot be
    // divided by.
    if (row.engineSeconds <= 0) return "-";
    const bool measured = row.bPlainRegistered && row.plainSeconds > 0;
    // A plain search that was registered but has no time gets no ratio; the estimate stands in
    // only where the plain search was left out.
    if (row.bPlainRegistered && !measured) return "-";
    char text[32];
    std::snprintf(text, sizeof text, measured ? "%.0f" : "~%.0f",
                  (measured ? row.plainSeconds : row.plainEstimate) / row.engineSeconds);
    return text;
}

void PrintNetworks(const CBenchResults& results) {
    std::printf("\n== Networks: LoadRouteFile with the tool's in-memory pickers; index built from scratch\n");
    std::printf("%-10s %7s %8s %8s %8s %9s %9s %9s %9s %7s\n", "network", "routes", "stations", "entries", "file KB",
                "load ms", "index ms", "table MB", "index MB", "idx/tbl");
    for (const auto& row : results.networks) {
        CBenchNetwork& network = *row->pNetwork;
        // The benchmark's figure is preferred; when it did not run, the time kept with the network
        // itself is shown.
        const double load = row->loadSeconds >= 0 ? row->loadSeconds : network.m_loadSeconds;
        const double index = row->indexSeconds >= 0 ? row->indexSeconds : network.m_indexSeconds;
        // The stop count is taken less one because the index also counts the empty name. The
        // strings behind the c_str() calls are temporaries that live until this statement ends, so
        // they must stay inside the call.
        std::printf("%-10s %7d %8d %8lld %8zu %9s %9s %9.2f %9.2f %7.2f\n", ShortName(network.m_strName).c_str(),
                    network.Table().GetRouteCount(), network.m_index.GetStopCount() - 1, network.m_nStationEntries,
                    row->nFileBytes / 1024, Milliseconds(load).c_str(), Milliseconds(index).c_str(),
                    network.m_nTableBytes / kMiB, network.m_nIndexBytes / kMiB,
                    network.m_nTableBytes ? double(network.m_nIndexBytes) / double(network.m_nTableBytes) : 0.0);
    }
    if (results.loaderWorkloadSeconds >= 0) {
        std::printf("Loader, generated file of %.1f MB with 200,000 station occurrences: %s ms per load\n",
                    results.loaderWorkloadBytes / kMiB, Milliseconds(results.loaderWorkloadSeconds).c_str());
    }
}

void PrintQueries(const CBenchResults& results) {
    // The sample's station names are converted from GBK to the terminal's encoding for the last
    // column.
    const CTextConverter converter("GBK", TerminalEncoding());
    std::printf("\n== Queries: engine and plain search, ms per query; the plain search runs where its estimate is "
                "within %.0f s, and the ratio is taken from the estimate (~) where it does not\n",
                results.plainBudgetSeconds);
    // The widths here and in the row format below must change together, or the columns no longer
    // line up.
    std::printf("%-10s %-12s %3s %3s %4s %9s %11s %10s %10s %10s  %s\n", "network", "kind", "lim", "q", "lvl", "lines",
                "engine ms", "plain ms", "est s", "ratio", "query");
    for (const auto& row : results.queries) {
        // A row is dropped only when neither search was timed; with one of them timed it is
        // printed, with "-" for the other.
        if (row->engineSeconds < 0 && row->plainSeconds < 0) continue;
        std::printf("%-10s %-12s %3d %3d %4d %9lld %11s %10s %10s %10s  %s -> %s%s\n",
                    ShortName(row->pNetwork->m_strName).c_str(), row->pKind->name, row->nLimit, row->nQuery,
                    LastLevelRun(*row), row->nLines, Milliseconds(row->engineSeconds).c_str(),
                    Milliseconds(row->plainSeconds).c_str(), Estimate(*row).c_str(), RatioColumn(*row).c_str(),
                    converter.ConvertLenient(row->pQuery->m_strStart).c_str(),
                    converter.ConvertLenient(row->pQuery->m_strEnd).c_str(), row->bMismatch ? "  DIFFERS" : "");
    }
}

void PrintTargets(const CBenchResults& results) {
    std::printf("\n== Targets\n");
    for (const auto& network : results.networks) {
        const CQueryRow* slowestSmall = nullptr;
        const CQueryRow* largest = nullptr;
        for (const auto& row : results.queries) {
            // Only limit 3 with a timed engine counts, so the times compared within a network come
            // from the same limit.
            if (row->pNetwork != network->pNetwork || row->nLimit != 3 || row->engineSeconds < 0) continue;
            if (row->nLines < 10000 && (!slowestSmall || row->engineSeconds > slowestSmall->engineSeconds))
                slowestSmall = row.get();
            if (!largest || row->nLines > largest->nLines) largest = row.get();
        }
        // No largest answer means no row passed the filter above, so slowestSmall is null as well.
        if (!largest) continue;
        // slowestSmall can still be null here, when every answer has 10,000 lines or more; "-" and
        // 0 are then printed in its place.
        std::printf("%-10s limit 3: slowest answer under 10,000 lines %s ms (%lld lines, %s); largest answer %lld "
                    "lines, %.1f MB, %s ms (%s)\n",
                    ShortName(network->pNetwork->m_strName).c_str(),
                    slowestSmall ? Milliseconds(slowestSmall->engineSeconds).c_str() : "-",
                    slowestSmall ? slowestSmall->nLines : 0, slowestSmall ? slowestSmall->pKind->name : "-",
                    largest->nLines, largest->nBytes / kMiB, Milliseconds(largest->engineSeconds).c_str(),
                    largest->pKind->name);
    }
    double lowestRatio = -1;
    const CQueryRow* lowest = nullptr;
    int measured = 0, estimated = 0;
    for (const auto& row : results.queries) {
        // Selects by the level reached, not by the limit: a limit 3 query answered at level 1 is
        // left out.
        if (LastLevelRun(*row) != 3 || row->engineSeconds <= 0) continue;
        if (!row->bPlainRegistered) {
            ++estimated;
            continue;
        }
        // Registered but not timed: counted neither as measured nor as estimated.
        if (row->plainSeconds <= 0) continue;
        ++measured;
        const double ratio = row->plainSeconds / row->engineSeconds;
        // The negative start value lets the first ratio in. 3 s over 0.01 s sets 300, then 2 s
        // over 0.02 s replaces it with 100.
        if (lowestRatio < 0 || ratio < lowestRatio) {
            lowestRatio = ratio;
            lowest = row.get();
        }
    }
    // With nothing measured there is no lowest row to describe, and the whole line is left out,
    // the estimated count included.
    if (lowest) {
        std::printf("three-change queries with the plain search measured: %d, lowest ratio %.0f (%s %s limit %d, "
                    "plain %s ms, engine %s ms); %d more only estimated\n",
                    measured, lowestRatio, ShortName(lowest->pNetwork->m_strName).c_str(), lowest->pKind->name,
                    lowest->nLimit, Milliseconds(lowest->plainSeconds).c_str(),
                    Milliseconds(lowest->engineSeconds).c_str(), estimated);
    }
    std::printf("largest answer in this run: %.1f MB; peak resident memory: %.0f MB\n",
                results.nLargestRunAnswerBytes / kMiB, PeakResidentBytes() / kMiB);
}

}  // namespace

void PrintSummary(const CBenchResults& results) {
    PrintNetworks(results);
    PrintQueries(results);
    PrintTargets(results);
    for (const auto& row : results.queries) {
        if (row->bMismatch) std::printf("ENGINE AND PLAIN SEARCH DIFFER: see the rows marked DIFFERS\n");
        // One message is enough for any number of differing rows.
        if (row->bMismatch) break;
    }
}
