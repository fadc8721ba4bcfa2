// Benchmarks of the OpenStreetMap importer on the real extracts of the
// shared data folder (left out when the folder is absent).
#pragma once

void RegisterOsmBenchmarks();
