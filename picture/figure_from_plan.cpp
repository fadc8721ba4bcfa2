// A ranked plan's entry turned into the picture's input: every station each
// leg passes, the walks around and between the legs, and the title.
#include "picture/figure_from_plan.h"

#include "search/plans/plan_text.h"

namespace {

// Copies a ranked plan into the picture's own structures. FigureFromPlan builds the title from the
// entry's totals, then goes through the legs in order, adding the walk before each leg, the leg
// itself and at last the closing walk. Walks sit in a list apart from the legs, so their place in
// the journey is carried by nAfterLeg alone.
CFigureStation FigureStation(const CPlanStation& station) {
    CFigureStation figure{station.strName, std::nullopt};
    if (station.bLocated) figure.location = CGeoPoint{station.dLatitude, station.dLongitude};
    return figure;
}

// Rounds up: 60 seconds give 1 minute, 61 give 2, and 0 stays 0.
int Minutes(std::int64_t nSeconds) { return static_cast<int>((nSeconds + 59) / 60); }

CFigureWalk FigureWalk(const CPlanWalk& walk, int nAfterLeg) {
    return CFigureWalk{FigureStation(walk.from), FigureStation(walk.to), walk.nMetres, Minutes(walk.nSeconds), nAfterLeg};
}

}  // namespace

CPlanFigureInput FigureFromPlan(const CPlanEntry& entry) {
    CPlanFigureInput figure;
    figure.strTitle = CString("共 ") + CString::FromInt(entry.nStops) + " 站";
    if (entry.nWalk > 0) figure.strTitle += "，步行 " + CString::FromInt(entry.nWalk) + " 米";
    figure.strTitle += "，约 " + CString::FromInt(entry.Minutes()) + " 分钟";
    for (std::size_t i = 0; i < entry.legs.size(); ++i) {
        const CPlanLeg& leg = entry.legs[i];
        // The index doubles as the number of legs already ridden: the walk before the first leg
        // gets 0, and the one after the last leg gets legs.size().
        if (leg.walkBefore) figure.walks.push_back(FigureWalk(*leg.walkBefore, static_cast<int>(i)));
        CFigureLeg figureLeg;
        figureLeg.strRoutes = ranked_plans::JoinedRoutes(leg);
        for (const CPlanStation& station : leg.path) figureLeg.stations.push_back(FigureStation(station));
        // A leg without a path still needs two ends to draw, so its from and to names stand in,
        // without locations.
        if (figureLeg.stations.empty()) {
            figureLeg.stations = {CFigureStation{leg.strFrom, std::nullopt}, CFigureStation{leg.strTo, std::nullopt}};
        }
        figureLeg.nStops = leg.nStops;
        figureLeg.nMinutes = Minutes(leg.nSeconds);
        figure.legs.push_back(figureLeg);
    }
    if (entry.walkAfter) figure.walks.push_back(FigureWalk(*entry.walkAfter, static_cast<int>(entry.legs.size())));
    return figure;
}
