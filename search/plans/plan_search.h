// The ranked search: for a station-to-station query, the plans with the
// fewest changes up to the transfer limit, the best plan of each sequence of
// routes, merged into entries and ordered by fewest stops. It searches the
// network itself rather than filtering the ordinary answer, whose transfer
// is the first shared station and often not the one with the fewest stops.
#pragma once

#include <cstddef>

#include "search/plans/plan_data.h"
#include "search/plans/plan_geography.h"
#include "search/plans/plan_sink.h"
#include "search/plans/route_shapes.h"

namespace ranked_plans {

// How many distinct keys a band holds: the first band written when all
// entries are shown (each later one twice the one before; the first entries
// go out after one run of the search, the runs are few, and what is held
// stays below what has been written), and a band only counted past the
// entries shown (counting's memory is fixed). Tests make them small.
struct CPlanBands {
    std::size_t nFirstWritten = std::size_t{1} << 12;
    std::size_t nCounted = std::size_t{1} << 16;
};

// The order a rider chose, and the network's locations and walks (up to
// date with the index); without them no station has a location.
struct CPlanChoice {
    PlanOrder order = PlanOrder::changes;
    const CPlanGeography* pGeography = nullptr;
};

// nStart and nEnd are station ids of the index (kNoStop when no route
// holds the name) and differ; nShown is the most entries to keep, 0 for all.
// The index and the shapes are up to date with the table. Memory running
// out ends it with std::bad_alloc (the sink may then have had some entries).
// The entries shown go to the sink, each as soon as its place is final; the
// answer has the changes and how many were left out, and no entries.
//
// Memory is bounded by the network and by the entries in hand, never by how
// many plans there are: the order is taken in bands (plan_band.h), the
// search running again for each band after the first. With nShown > 0 the
// first band is the entries shown, and the rest are only counted, a fixed
// number of keys at a time; with 0 each band is twice the one before.
CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, CPlanSink& sink, const CPlanBands& bands = {});

// The same in the order chosen: with locations or in an order other than
// by changes, plans may walk and every plan has its seconds (walking_plans.h).
CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, const CPlanChoice& choice, CPlanSink& sink,
                        const CPlanBands& bands = {});
CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, const CPlanChoice& choice, const CPlanBands& bands = {});

// The same with the entries collected into the answer.
CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, const CPlanBands& bands = {});

}  // namespace ranked_plans
