// A ranked plan of the search (search/plans/plan_data.h) as the picture's
// input: the one place that knows both, so that the picture stays apart
// from how a plan is found.
#pragma once

#include "picture/plan_figure_input.h"
#include "search/plans/plan_data.h"

// The entry's legs with their routes as the answer names them, their stops
// and minutes, every station each passes with its location when the network
// has one, and the walks; the title is the answer's total, "共 s 站，步行 w
// 米，约 t 分钟". A station without a location makes the picture a schematic.
CPlanFigureInput FigureFromPlan(const CPlanEntry& entry);
