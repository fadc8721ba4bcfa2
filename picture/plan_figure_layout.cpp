// The picture's frame: the title above, the legend below, and between them
// the drawing area that the map or the schematic fills.
#include <algorithm>

#include "picture/figure_parts.h"
#include "picture/leg_colours.h"
#include "picture/plan_figure.h"
#include "picture/plan_figure_input.h"

using namespace figure_parts;

namespace {

constexpr double kPadding = 10;
constexpr double kTitleFontSize = 15;
constexpr double kLegendFontSize = 12;
constexpr double kSampleLength = 24;
constexpr double kSampleGap = 6;
constexpr double kItemGap = 18;
constexpr double kMinDrawingHeight = 40;

CString LegendText(const CStep& step) {
    if (step.pWalk) return CString("步行 ") + CString::FromInt(step.pWalk->nMetres) + " 米";
    // As the answer names a leg: "{routes} 路（{stops} 站", then the minutes
    // when the plan knows them.
    CString text = step.pLeg->strRoutes + " 路（" + CString::FromInt(step.pLeg->nStops) + " 站";
    if (step.pLeg->nMinutes > 0) text += CString("，约 ") + CString::FromInt(step.pLeg->nMinutes) + " 分钟";
    return text + "）";
}

CFigureLine LegendSample(const CStep& step) {
    CFigureLine sample;
    sample.colour = step.pWalk ? kWalkColour : LegColour(step.nLeg);
    sample.dWidth = step.pWalk ? kWalkWidth : kLegWidth;
    sample.bDashed = step.pWalk != nullptr;
    return sample;
}

// The legend's items flow left to right in rows across the width, bottom
// aligned; answers the top of its first row.
double LayOutLegend(const CPlanFigureInput& plan, CPlanFigure& figure, const TextWidthFunction& measure) {
    const double dRowHeight = TextHeight(kLegendFontSize) + 4;
    const double dRight = figure.dWidth - kPadding;
    double x = kPadding, dRow = 0;
    for (const CStep& step : StepsInOrder(plan)) {
        CLegendItem item{LegendSample(step), {LegendText(step), {}, kLegendFontSize, false, false}};
        const double dTextWidth = measure(item.text.strText, kLegendFontSize);
        const double dItemWidth = kSampleLength + kSampleGap + dTextWidth;
        if (x > kPadding && x + dItemWidth > dRight) {
            x = kPadding;
            ++dRow;
        }
        const double dTop = dRow * dRowHeight;  // from the legend's top, moved below
        item.sample.points = {{x, dTop + dRowHeight / 2}, {x + kSampleLength, dTop + dRowHeight / 2}};
        item.text.box = {x + kSampleLength + kSampleGap, dTop + 2, dTextWidth, TextHeight(kLegendFontSize)};
        figure.legend.push_back(item);
        x += dItemWidth + kItemGap;
    }
    const double dLegendTop = figure.dHeight - kPadding - (dRow + 1) * dRowHeight;
    for (CLegendItem& item : figure.legend) {
        for (CFigurePoint& point : item.sample.points) point.y += dLegendTop;
        item.text.box.top += dLegendTop;
    }
    return dLegendTop;
}

}  // namespace

CPlanFigure LayOutPlanFigure(const CPlanFigureInput& plan, double dWidth, double dHeight,
                             const TextWidthFunction& measure) {
    CPlanFigure figure;
    figure.dWidth = dWidth;
    figure.dHeight = dHeight;
    figure.title = {plan.strTitle,
                    {kPadding, kPadding, measure(plan.strTitle, kTitleFontSize), TextHeight(kTitleFontSize)},
                    kTitleFontSize, true, false};
    const double dLegendTop = LayOutLegend(plan, figure, measure);
    const double dTop = figure.title.box.Bottom() + kPadding;
    figure.drawingArea = {kPadding, dTop, std::max(dWidth - 2 * kPadding, kMinDrawingHeight),
                          std::max(dLegendTop - kPadding - dTop, kMinDrawingHeight)};
    figure.bSchematic = !HasEveryLocation(plan);
    if (figure.bSchematic) LayOutSchematic(plan, figure, measure);
    else LayOutMap(plan, figure, measure);
    return figure;
}
