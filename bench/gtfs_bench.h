// Benchmarks of the GTFS importer on the subway feed of the shared data
// folder (left out when the folder is absent).
#pragma once

void RegisterGtfsBenchmarks();
