// Whether a plan can be drawn as a map.
#include "picture/plan_figure_input.h"

// Stops at the first missing location or empty leg, and refuses a plan without legs and walks, so
// LayOutMap can dereference locations and take front() unchecked.
bool HasEveryLocation(const CPlanFigureInput& plan) {
    for (const CFigureLeg& leg : plan.legs) {
        for (const CFigureStation& station : leg.stations) {
            if (!station.location) return false;
        }
        if (leg.stations.empty()) return false;
    }
    for (const CFigureWalk& walk : plan.walks) {
        if (!walk.from.location || !walk.to.location) return false;
    }
    return !plan.legs.empty() || !plan.walks.empty();
}
