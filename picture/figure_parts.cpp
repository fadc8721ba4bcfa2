// The stations' rings, marks and labels, shared by the map and the schematic.
#include "picture/figure_parts.h"

#include <algorithm>
#include <set>

#include "picture/leg_colours.h"

namespace figure_parts {

// Orders a plan's steps and draws what both layouts have in common at their ends. StepsInOrder
// merges legs and walks into one sequence; its steps point into the plan, which must outlive them.
// AddStationsAndLabels takes the drawn ends, reduces them to distinct points, adds the rings and
// then places the labels. It must run after the figure's lines and passed dots are in place, since
// it reads them as obstacles.
std::vector<CStep> StepsInOrder(const CPlanFigureInput& plan) {
    std::vector<CStep> steps;
    // Slot n holds the walks with nAfterLeg n, then leg n; the extra last slot takes walks after
    // the final leg. With one leg and walks at 0 and 1 the order is walk, leg, walk. A negative
    // nAfterLeg counts as 0, and one above the number of legs matches no slot.
    for (std::size_t nSlot = 0; nSlot <= plan.legs.size(); ++nSlot) {
        for (const CFigureWalk& walk : plan.walks) {
            if (static_cast<std::size_t>(std::max(walk.nAfterLeg, 0)) == nSlot) steps.push_back({nullptr, &walk, nSlot});
        }
        if (nSlot < plan.legs.size()) steps.push_back({&plan.legs[nSlot], nullptr, nSlot});
    }
    return steps;
}

CFigureDot PassedDot(const CFigurePoint& point, FigureColour colour) {
    return {point, kPassedRadius, kPaperColour, colour, CString()};
}

namespace {

bool SamePoint(const CFigurePoint& a, const CFigurePoint& b) { return a.x == b.x && a.y == b.y; }

// Every end as a named point, in riding order, a change at one station once.
struct CNamedPoint {
    CString strName;
    CFigurePoint point;
};

std::vector<CNamedPoint> EndPoints(const std::vector<CStepEnds>& ends) {
    std::vector<CNamedPoint> points;
    auto add = [&points](const CString& strName, const CFigurePoint& point) {
        // Only the point just before is compared, so a station visited again later gets a second
        // entry. The same name at another position also stays, as when a walk links two places of
        // one name.
        if (!points.empty() && points.back().strName == strName && SamePoint(points.back().point, point)) return;
        points.push_back({strName, point});
    };
    for (const CStepEnds& step : ends) {
        add(step.strFrom, step.from);
        add(step.strTo, step.to);
    }
    return points;
}

}  // namespace

void AddStationsAndLabels(CPlanFigure& figure, const std::vector<CStepEnds>& ends,
                          const std::vector<CFigureRect>& reserved, const TextWidthFunction& measure) {
    const std::vector<CNamedPoint> points = EndPoints(ends);
    if (points.empty()) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        CFigureDot dot{points[i].point, kStationRadius, kPaperColour, kInkColour, CString()};
        // A single point counts as the start and gets its mark.
        if (i == 0 || i + 1 == points.size()) {
            dot.dRadius = kMarkRadius;
            dot.fill = kInkColour;
            dot.stroke = kPaperColour;
            dot.strMark = i == 0 ? "起" : "终";
        }
        figure.dots.push_back(dot);
    }

    std::vector<const CFigureLine*> lines;
    for (const auto* group : {&figure.walks, &figure.legs, &figure.links}) {
        for (const CFigureLine& line : *group) lines.push_back(&line);
    }
    // Built after the rings are added, so that labels avoid them too.
    CLabelPlacer placer(figure.drawingArea, lines, figure.dots);
    for (const CFigureRect& box : reserved) placer.Reserve(box);

    // The start and the end first: they matter most and get the best places.
    std::vector<std::size_t> order{0};
    if (points.size() > 1) order.push_back(points.size() - 1);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) order.push_back(i);
    std::set<CString> labelled;
    for (const std::size_t i : order) {
        // The first point in this order keeps the name: if the trip ends at a station named like
        // its start, only the start is labelled.
        if (points[i].strName.IsEmpty() || !labelled.insert(points[i].strName).second) continue;
        // Must match the ring drawn above, as the label's distance is measured from its edge.
        const double dRadius = (i == 0 || i + 1 == points.size()) ? kMarkRadius : kStationRadius;
        const double dWidth = measure(points[i].strName, kLabelFontSize);
        const CFigureRect box = placer.Place(points[i].point, dRadius, dWidth, TextHeight(kLabelFontSize));
        figure.labels.push_back({points[i].strName, box, kLabelFontSize, false, true});
    }
}

}  // namespace figure_parts
