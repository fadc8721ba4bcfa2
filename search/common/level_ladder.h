// Fewest changes first: every search kind answers with the itineraries of
// the lowest level (number of changes) that has any, up to the transfer
// limit. Both engines and the ranked plans climb their levels through
// ClimbLevels, so the rule of when to stop stands here once.
#pragma once

#include <utility>

#include "framework/core/text.h"

namespace search_levels {

// Runs the levels in order. The first level has nFirstChanges changes,
// each further level one more. After a level the climb stops when found()
// holds or when that level's changes equal nLimit. A limit below the first
// level's changes therefore never stops the climb: a route-to-route query
// at limit 0 runs every level.
template <typename Found, typename... Levels>
void ClimbLevels(Found&& found, int nLimit, int nFirstChanges, Levels&&... levels) {
    int nChanges = nFirstChanges;
    (void)(((levels(), found() || nChanges++ == nLimit) || ...));
}

// The ladder of the text answers: each level appends its lines to
// strResult, and a level that wrote anything is the answer.
template <typename... Levels>
void RunLevels(const CString& strResult, int nLimit, int nFirstChanges, Levels&&... levels) {
    ClimbLevels([&] { return !strResult.IsEmpty(); }, nLimit, nFirstChanges, std::forward<Levels>(levels)...);
}

}  // namespace search_levels
