// Fewest changes first: every search kind answers with the itineraries of
// the lowest level (number of changes) that has any, up to the transfer
// limit. Both engines climb their levels through RunLevels, so the rule of
// when to stop stands here once.
#pragma once

#include "framework/core/text.h"

namespace search_levels {

// Runs the levels in order; each appends its lines to strResult. The first
// level has nFirstChanges changes (0 for a station-to-station query, 1 for
// route to route), each further level one more. After a level the climb
// stops when strResult holds anything or when that level's changes equal
// nLimit. A limit below the first level's changes therefore never stops
// the climb: a route-to-route query at limit 0 runs every level.
template <typename... Levels>
void RunLevels(const CString& strResult, int nLimit, int nFirstChanges, Levels&&... levels) {
    int nChanges = nFirstChanges;
    (void)(((levels(), !strResult.IsEmpty() || nChanges++ == nLimit) || ...));
}

}  // namespace search_levels
