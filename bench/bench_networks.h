// The networks the search benchmarks run on, loaded as the command-line tool
// loads a file (its owner, with in-memory pickers), with what loading and
// indexing them costs in time and memory, and the mean cost of the two table
// primitives, from which the plain search's time is estimated.
#pragma once

#include <memory>
#include <string>

#include "route/recording_loader_owner.h"
#include "search/index/route_index.h"

struct CBenchNetwork {
    std::string m_strName;
    CRouteTable m_table;
    CRecordingLoaderOwner m_owner{m_table, CRecordingLoaderOwner::Pickers::endUnread};
    CRouteIndex m_index;

    double m_loadSeconds = 0;
    double m_indexSeconds = 0;
    std::size_t m_nTableBytes = 0;   // heap held by the route records
    std::size_t m_nIndexBytes = 0;   // heap held by the index
    long long m_nStationEntries = 0;
    double m_transferStopSeconds = 0;   // one FindTransferStop, on average
    double m_stopOnRouteSeconds = 0;    // one IsStopOnRoute, on average

    CRouteTable& Table() { return m_table; }
};

// Loads and measures a data file; null (with a message on stderr) when it
// cannot be read.
std::unique_ptr<CBenchNetwork> LoadBenchNetwork(const std::string& strName, const std::string& strPath);

// Heap bytes in use, from the C library's allocator (0 where it cannot say).
std::size_t HeapBytesInUse();
// The process's peak resident memory so far, in bytes.
std::size_t PeakResidentBytes();
// The calling thread's processor time in seconds: figures that hold on a
// busy machine too.
double ThreadSeconds();
