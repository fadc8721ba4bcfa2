// CRouteShapes: what the ranked plans know of every route and station of the
// table beyond the route index: each route's direction (one-way when another
// route shares its base name, as a file that lists each direction as a line
// of its own does) and whether it is a loop, and each station name's place
// in byte order (the plans' last tie-break). Kept beside the index and
// brought up to date after it, under the table's lock; it is rebuilt as a
// whole when the table has changed, since one appended route can turn an
// earlier one into a one-way line. Its size is proportional to the routes
// and stations.
#pragma once

#include <vector>

#include "search/index/route_index.h"

// A route's name up to its first "(" or "（", stepping by whole characters;
// the whole name when it has neither.
CString RouteBaseName(const CString& strName);

class CRouteShapes {
public:
    struct CShape {
        bool bOneWay = false;
        bool bLoop = false;
        // The stations a rider can ride through: the whole list, or a
        // loop's cycle (the list without its last station).
        int nLength = 0;
    };

    // The index has been synchronized with the table just before.
    void Synchronize(const CRouteIndex& index, const CRouteTable& table);

    const CShape& Shape(int nRoute) const { return m_shapes[static_cast<std::size_t>(nRoute)]; }
    // Equal ranks are equal names; a lower rank sorts first as bytes.
    int NameRank(int nStop) const { return m_nameRanks[static_cast<std::size_t>(nStop)]; }

    // The stops a leg on the route takes from the station at position i to
    // the one at position j (both in 0..nLength-1, i != j), or -1 when the
    // route does not run that way.
    static int LegStops(const CShape& shape, int i, int j);

private:
    void Rebuild(const CRouteIndex& index, const CRouteTable& table);

    const CRouteTable* m_pTable = nullptr;
    unsigned long m_nGeneration = 0;
    int m_nRouteCount = -1;
    std::vector<CShape> m_shapes;
    std::vector<int> m_nameRanks;
};
