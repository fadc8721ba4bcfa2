// What the map and the schematic share inside the picture's layout: the
// plan's steps in riding order, the stations' rings, marks and labels, and
// the sizes of the picture's parts.
#pragma once

#include <vector>

#include "picture/label_placement.h"
#include "picture/plan_figure.h"
#include "picture/plan_figure_input.h"

namespace figure_parts {

constexpr double kLabelFontSize = 12;
constexpr double kLegWidth = 4;
constexpr double kWalkWidth = 2.5;
constexpr double kPassedRadius = 2.5;
constexpr double kStationRadius = 5.5;
constexpr double kMarkRadius = 9;

inline double TextHeight(double dFontSize) { return dFontSize * 1.3; }

// One step of the plan: a leg (pLeg set, nLeg its position) or a walk.
struct CStep {
    const CFigureLeg* pLeg = nullptr;
    const CFigureWalk* pWalk = nullptr;
    std::size_t nLeg = 0;
};

// The legs and walks in riding order.
std::vector<CStep> StepsInOrder(const CPlanFigureInput& plan);

// A step's two ends as drawn: where the rider boards or sets off, and where
// the rider alights or arrives.
struct CStepEnds {
    CString strFrom;
    CFigurePoint from;
    CString strTo;
    CFigurePoint to;
};

// The small dot of a station passed on a leg.
CFigureDot PassedDot(const CFigurePoint& point, FigureColour colour);

// Rings at every step's ends, 起 and 终 at the first and the last, and one
// label per station name, placed in that order (start, end, then the rest
// in riding order) with the lines and dots drawn so far as obstacles.
// reserved: boxes that labels keep clear of.
void AddStationsAndLabels(CPlanFigure& figure, const std::vector<CStepEnds>& ends,
                          const std::vector<CFigureRect>& reserved, const TextWidthFunction& measure);

// The two layouts: each fills the figure's lines, dots and labels inside
// its drawing area.
void LayOutMap(const CPlanFigureInput& plan, CPlanFigure& figure, const TextWidthFunction& measure);
void LayOutSchematic(const CPlanFigureInput& plan, CPlanFigure& figure, const TextWidthFunction& measure);

}  // namespace figure_parts
