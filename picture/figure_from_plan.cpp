// A ranked plan's entry turned into the picture's input.
#include "picture/figure_from_plan.h"

#include "search/plans/plan_text.h"

CPlanFigureInput FigureFromPlan(const CPlanEntry& entry) {
    CPlanFigureInput figure;
    figure.strTitle = CString("共 ") + CString::FromInt(entry.nStops) + " 站";
    for (const CPlanLeg& leg : entry.legs) {
        CFigureLeg figureLeg;
        figureLeg.strRoutes = ranked_plans::JoinedRoutes(leg);
        figureLeg.stations = {CFigureStation{leg.strFrom, std::nullopt}, CFigureStation{leg.strTo, std::nullopt}};
        figureLeg.nStops = leg.nStops;
        figure.legs.push_back(figureLeg);
    }
    return figure;
}
