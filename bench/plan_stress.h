// The ranked plans on networks built to stress them: a fan (routes from the
// start to stations P, one route through every P and then every Q, routes
// from each Q to the end; a small file with a plan for every pair of P and
// Q, each an entry of its own) and a route that passes one station many
// times. Each reports processor time and the process's peak resident memory
// so far (the sizes run in ascending order, so a flat peak is a bounded one).
#pragma once

#include <string>

// nFrom routes from S to a station P each, the route c through every P and
// then nTo stations Q, and a route from each Q to T: nFrom * nTo plans of
// two changes, every one an entry of its own.
std::string GenerateFan(int nFrom, int nTo);
// A route that stops at H before each of nVisits other stations, a route from
// S to H and one from its last station to T: S to T takes two changes.
std::string GenerateRepeatedStation(int nVisits);

// Registers plans_stress/fan_<plans>/top10 and top0 and
// plans_stress/repeated_<visits>/L2 and L3.
void RegisterPlanStressBenchmarks();
// Writes the fans and repeated stations measured into folder (fan_62k.txt,
// repeated_16k.txt, ...), for timing kelvaro-query on them.
bool WritePlanStressFiles(const std::string& folder);
