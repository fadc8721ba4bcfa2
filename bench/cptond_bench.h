// Benchmarks of the CPTOND importer on generated cities the size of
// Guangzhou (62,000 stop records) and of a large city (300,000).
#pragma once

#include <string>

void RegisterCptondBenchmarks();

// Writes the two generated cities into folder/guangzhou_62000 and
// folder/large_300000, for measuring the command itself.
bool WriteCptondCities(const std::string& folder);
