// What a rider chooses for the ranked plans: the order they come in, and
// how far they will walk between two stations (0: never). Both windows and
// the command line set them; the plan search reads them.
#pragma once

enum class PlanOrder {
    changes,  // 少换乘: fewest changes first (the default)
    time,     // 时间短: shortest estimated time first
    walk,     // 少步行: least walking first
};

constexpr int kDefaultWalkMetres = 400;
constexpr int kMaxWalkMetres = 2000;
