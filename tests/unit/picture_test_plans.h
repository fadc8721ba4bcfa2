// Hand-made plans for the picture's tests: a walking plan of three legs with
// every station located, and the same plan with one station unlocated.
#pragma once

#include "picture/plan_figure_input.h"

// Start walk, leg 1, a walk, leg 2, a change at one station, leg 3, end walk.
CPlanFigureInput LocatedTestPlan();
// The same with the second leg's middle station unlocated.
CPlanFigureInput PartlyLocatedTestPlan();
// Every station name these plans' pictures label: the steps' ends.
std::vector<CString> TestPlanLabelledNames();
