// The schematic, for plans whose stations are not all located: each leg a
// horizontal band on a row of its own with a dot per station passed, the
// rows stepping down and right like a staircase in riding order, a change
// at one station a thin link from one row to the next, and walks short
// dashed links.
#include <algorithm>

#include "picture/figure_parts.h"
#include "picture/leg_colours.h"

namespace figure_parts {

namespace {

constexpr double kMaxStep = 48;
constexpr double kMaxRowGap = 80;
constexpr double kWalkUnits = 1.5;
constexpr double kSideRoom = 30;
constexpr FigureColour kLinkColour = 0xB0B0B0;

// A leg's stations as drawn: its names; when the plan knows no more than
// where the leg is boarded and left, those two with an unnamed place for
// each stop between them, so that every stop has its tick.
std::vector<CString> StationNames(const CFigureLeg& leg) {
    std::vector<CString> names;
    for (const CFigureStation& station : leg.stations) names.push_back(station.strName);
    const std::size_t nWanted = static_cast<std::size_t>(std::max(leg.nStops, 1)) + 1;
    if (names.size() > 2 || names.size() >= nWanted) return names;
    const CString strLast = names.size() == 2 ? names.back() : CString();
    names.resize(std::min<std::size_t>(names.size(), 1));
    names.resize(nWanted - 1);
    names.push_back(strLast);
    return names;
}

double Units(const CStep& step) {
    return step.pWalk ? kWalkUnits : static_cast<double>(StationNames(*step.pLeg).size() - 1);
}

}  // namespace

void LayOutSchematic(const CPlanFigureInput& plan, CPlanFigure& figure, const TextWidthFunction& measure) {
    const CFigureRect& area = figure.drawingArea;
    const std::vector<CStep> steps = StepsInOrder(plan);
    double dUnits = 0;
    for (const CStep& step : steps) dUnits += Units(step);
    const double dStep = std::min(std::max(area.width - 2 * kSideRoom, 1.0) / std::max(dUnits, 1.0), kMaxStep);
    const std::size_t nRows = std::max<std::size_t>(plan.legs.size(), 1);
    const double dRowGap = nRows > 1 ? std::min((area.height - 2 * kSideRoom) / (nRows - 1), kMaxRowGap) : 0;
    const double x0 = area.left + (area.width - dStep * dUnits) / 2;
    const double y0 = area.top + (area.height - dRowGap * (nRows - 1)) / 2;
    auto rowY = [&](std::size_t nRow) { return y0 + dRowGap * static_cast<double>(std::min(nRow, nRows - 1)); };

    std::vector<CStepEnds> ends;
    double x = x0;
    std::size_t nRow = 0;
    CStepEnds previous;
    bool bAfterLeg = false;
    for (const CStep& step : steps) {
        if (step.pWalk) {
            const std::size_t nNextRow = step.nLeg < plan.legs.size() && bAfterLeg ? nRow + 1 : nRow;
            const CFigurePoint from{x, rowY(nRow)}, to{x + kWalkUnits * dStep, rowY(nNextRow)};
            figure.walks.push_back({{from, to}, kWalkColour, kWalkWidth, true});
            ends.push_back({step.pWalk->from.strName, from, step.pWalk->to.strName, to});
            x = to.x;
            nRow = nNextRow;
            bAfterLeg = false;
            continue;
        }
        if (bAfterLeg) {  // a change at one station: the next row starts below it
            figure.links.push_back({{{x, rowY(nRow)}, {x, rowY(nRow + 1)}}, kLinkColour, 1.5, false});
            ++nRow;
        }
        const std::vector<CString> names = StationNames(*step.pLeg);
        CFigureLine line{{}, LegColour(step.nLeg), kLegWidth * 2, false};
        for (std::size_t i = 0; i < names.size(); ++i) line.points.push_back({x + dStep * i, rowY(nRow)});
        for (std::size_t i = 1; i + 1 < line.points.size(); ++i) figure.dots.push_back(PassedDot(line.points[i], line.colour));
        ends.push_back({names.front(), line.points.front(), names.back(), line.points.back()});
        x = line.points.back().x;
        figure.legs.push_back(std::move(line));
        bAfterLeg = true;
    }
    AddStationsAndLabels(figure, ends, {}, measure);
}

}  // namespace figure_parts
