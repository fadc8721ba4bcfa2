// The data files that test the engine at scale, as networks merged from
// many cities or converted from a whole region's feeds: a file where every
// route meets thousands of others at a few hubs, and two regions made of
// copies of one city joined either all at the same interchange stations or
// each only to its neighbour. Seeded, so every run measures the same bytes.
#pragma once

#include <string>

// nRoutes routes "R1", "R2", ... of three different stations each, drawn
// from nStations names "站1", "站2", ...: each station is served by some
// 3 * nRoutes / nStations routes, and any two routes sharing one meet there.
std::string GenerateHubFile(int nRoutes, int nStations, unsigned nSeed);

enum class RegionJoin {
    allShareHubs,     // the nShared busiest stations of the city keep their names in every copy
    neighbourChain,   // copy k shares nShared stations with copy k + 1 only
};

// nCopies copies of a city's data file (lines "name station station ..."),
// every route and station name suffixed with "_<copy>" except the stations
// that join the copies.
std::string GenerateRegion(const std::string& cityText, int nCopies, int nShared, RegionJoin join);
