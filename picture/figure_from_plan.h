// A ranked plan of the search (search/plans/plan_data.h) as the picture's
// input: the one place that knows both, so that the picture stays apart
// from how a plan is found.
#pragma once

#include "picture/plan_figure_input.h"
#include "search/plans/plan_data.h"

// The entry's legs with their routes as the answer names them, their stops,
// and the stations known of each: where it is boarded and left, without
// locations, so the picture is a schematic. The title is the answer's
// total: "共 s 站".
CPlanFigureInput FigureFromPlan(const CPlanEntry& entry);
