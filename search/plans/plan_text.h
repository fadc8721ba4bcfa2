// The ranked answer as the rider reads it: one line an entry, then how many
// entries were left out. Every line ends in CR LF.
#pragma once

#include "search/plans/plan_data.h"

namespace ranked_plans {

// The lines of the answer's entries; empty when it has none (the caller
// then shows the no-result message, as for any search).
CString PlanText(const CPlanAnswer& answer);

// The line of the entry numbered nNumber, and the last line that says how
// many were left out (empty for none); a writer that streams the entries
// writes these, and they make up PlanText.
CString PlanLine(int nNumber, const CPlanEntry& entry);
CString MoreLine(int nMore);

// An entry's routes on one leg, joined by "/".
CString JoinedRoutes(const CPlanLeg& leg);

}  // namespace ranked_plans
