// What a rider chooses for the ranked plans: the order they come in, and
// how far they will walk between two stations (0: never). Both windows and
// the command line set them; the plan search reads them.
#pragma once

#include "geo/nearby_stations.h"

enum class PlanOrder {
    changes,  // 少换乘: fewest changes first (the default)
    time,     // 时间短: shortest estimated time first
    walk,     // 少步行: least walking first
};

constexpr int kDefaultWalkMetres = 400;
// The farthest walk the grid of nearby stations is built for.
constexpr int kMaxWalkMetres = CNearbyStations::kMaxWalkMetres;
