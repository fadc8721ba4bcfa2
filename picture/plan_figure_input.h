// One ranked plan as the picture needs it: the legs in riding order with the
// stations each passes, the walks around and between them, and the title
// line. It stands apart from the plan search's own data so that the picture
// can be drawn from any source that fills it in.
#pragma once

#include <optional>
#include <vector>

#include "framework/core/text.h"
#include "geo/geo_point.h"

// A station by its name as held text, and where it is when that is known.
struct CFigureStation {
    CString strName;
    std::optional<CGeoPoint> location;
};

// One ride: the routes as the answer names them ("1路(A--C)/3"), every
// station passed from boarding to alighting, both included.
struct CFigureLeg {
    CString strRoutes;
    std::vector<CFigureStation> stations;
    int nStops = 0;
    int nMinutes = 0;  // 0: not known; the legend then leaves the minutes out
};

// One walk. nAfterLeg places it: 0 before the first leg, i after leg i.
struct CFigureWalk {
    CFigureStation from;
    CFigureStation to;
    int nMetres = 0;
    int nMinutes = 0;
    int nAfterLeg = 0;
};

struct CPlanFigureInput {
    CString strTitle;  // 共 s 站，步行 w 米，约 t 分钟
    std::vector<CFigureLeg> legs;
    std::vector<CFigureWalk> walks;  // in riding order
};

// True when every station of the plan, walks' ends included, has a location:
// only then is the picture a map.
bool HasEveryLocation(const CPlanFigureInput& plan);
