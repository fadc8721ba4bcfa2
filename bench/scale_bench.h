// The engine at scale: the hub file and the two regions (bench/scale_files.h),
// each loaded and indexed, then a seeded sample of queries of every kind at
// transfer limit 3, timed one by one for the median and the worst.
#pragma once

#include <string>

#include "bench/search_bench.h"

// Registers load/, index/ and scale/ benchmarks of the scale networks, built
// from cityPath (a real city) when it can be read, else from the generated
// city text; nQueriesPerKind queries of each kind per network.
void RegisterScaleBenchmarks(CBenchResults& results, const std::string& cityPath, const std::string& generatedCity,
                             int nQueriesPerKind);
// Writes the three scale files into a folder, for the tool's own figures.
bool WriteScaleFiles(const std::string& folder, const std::string& cityPath, const std::string& generatedCity);
void PrintScaleSummary();
