// 时间短 with walks against the ordinary search: the same random station
// pairs of a city with coordinates (New York's subway feed of the shared
// data folder, imported as kelvaro-query --import-gtfs imports it), answered
// at transfer limit 3 by the ordinary search and by the ranked plans in
// time order with walks of up to 400 m; and the memory of the walks and the
// per-route seconds against the search index's.
#pragma once

// Registers walking_plans/nyc_subway/ordinary_L3 and .../time_walk400_L3;
// nothing (with a message on stderr) when the feed is absent.
void RegisterWalkingPlansBenchmarks();
// Both times, their ratio and the memory, when the benchmarks ran.
void PrintWalkingPlansSummary();
