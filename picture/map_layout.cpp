// The map: the stations where they are, the legs through them, the walks
// between them, and a scale bar below.
#include <algorithm>

#include "picture/figure_parts.h"
#include "picture/geo_fit.h"
#include "picture/leg_colours.h"
#include "picture/scale_bar.h"

namespace figure_parts {

namespace {

// Turns a plan whose stations all have locations into the map's lines, dots and labels. LayOutMap
// fits one projection to every location, then goes through the steps in riding order, adding each
// walk or leg to the figure and noting both its ends. The scale bar follows, since its length
// comes from the projection's pixels per metre, and its box goes with the collected ends to
// AddStationsAndLabels last. Locations are dereferenced unchecked, so HasEveryLocation must hold
// for the plan first.
constexpr double kMapMargin = 24;
constexpr double kScaleBarRoom = 26;
constexpr double kScaleFontSize = 11;

std::vector<CGeoPoint> EveryLocation(const CPlanFigureInput& plan) {
    std::vector<CGeoPoint> points;
    for (const CFigureLeg& leg : plan.legs) {
        for (const CFigureStation& station : leg.stations) points.push_back(*station.location);
    }
    for (const CFigureWalk& walk : plan.walks) {
        points.push_back(*walk.from.location);
        points.push_back(*walk.to.location);
    }
    return points;
}

CScaleBar MakeScaleBar(const CFigureRect& area, double dPixelsPerMetre, const TextWidthFunction& measure) {
    CScaleBar bar;
    // Rounds down from a quarter of the area's width: 780 pixels at 0.5 pixels per metre give 390
    // metres, so the bar stands for 200 and is 100 pixels long.
    bar.nMetres = RoundScaleMetres(area.width / 4 / dPixelsPerMetre);
    bar.dLength = bar.nMetres * dPixelsPerMetre;
    bar.start = {area.left + 4, area.Bottom() - 6};
    const CString strText = bar.nMetres >= 1000 ? CString::FromInt(bar.nMetres / 1000) + " 公里"
                                                : CString::FromInt(bar.nMetres) + " 米";
    bar.text = {strText,
                {bar.start.x, bar.start.y - 4 - TextHeight(kScaleFontSize), measure(strText, kScaleFontSize),
                 TextHeight(kScaleFontSize)},
                kScaleFontSize, false, false};
    return bar;
}

}  // namespace

void LayOutMap(const CPlanFigureInput& plan, CPlanFigure& figure, const TextWidthFunction& measure) {
    const CFigureRect& area = figure.drawingArea;
    // The floors of 1 keep the fitted size positive: at a drawing area 40 high, 40 - 48 - 26 would
    // be -34.
    const CFigureRect fitted{area.left + kMapMargin, area.top + kMapMargin,
                             std::max(area.width - 2 * kMapMargin, 1.0),
                             std::max(area.height - 2 * kMapMargin - kScaleBarRoom, 1.0)};
    const CGeoFit fit(EveryLocation(plan), fitted);

    std::vector<CStepEnds> ends;
    for (const CStep& step : StepsInOrder(plan)) {
        if (step.pWalk) {
            const CFigureWalk& walk = *step.pWalk;
            const CFigurePoint from = fit.Project(*walk.from.location), to = fit.Project(*walk.to.location);
            figure.walks.push_back({{from, to}, kWalkColour, kWalkWidth, true});
            ends.push_back({walk.from.strName, from, walk.to.strName, to});
            continue;
        }
        const CFigureLeg& leg = *step.pLeg;
        CFigureLine line{{}, LegColour(step.nLeg), kLegWidth, false};
        for (const CFigureStation& station : leg.stations) line.points.push_back(fit.Project(*station.location));
        // Only points between the first and last get a dot here, so a leg of two stations adds
        // none.
        for (std::size_t i = 1; i + 1 < line.points.size(); ++i) figure.dots.push_back(PassedDot(line.points[i], line.colour));
        ends.push_back({leg.stations.front().strName, line.points.front(), leg.stations.back().strName,
                        line.points.back()});
        figure.legs.push_back(std::move(line));
    }

    figure.scaleBar = MakeScaleBar(area, fit.PixelsPerMetre(), measure);
    const CScaleBar& bar = *figure.scaleBar;
    const CFigureRect barBox{bar.start.x, bar.text.box.top, std::max(bar.dLength, bar.text.box.width),
                             bar.start.y + 3 - bar.text.box.top};
    AddStationsAndLabels(figure, ends, {barBox}, measure);
}

}  // namespace figure_parts
