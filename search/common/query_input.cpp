// The input checks of the search kinds.
#include "search/common/query_input.h"

#include "route/route_info.h"
#include "search/common/search_kinds.h"

namespace query_input {

namespace {

// Writes to strResult only on refusal. An accepted query leaves it untouched, which matters
// because RunLevels takes any text in it as a level's answer.
bool BothGiven(const CString& strFirst, const CString& strSecond, CString& strResult) {
    if (strFirst.IsEmpty() || strSecond.IsEmpty()) {
        strResult = kMsgEnterStartAndEnd;
        return false;
    }
    return true;
}

}  // namespace

bool AcceptStations(const CString& strStart, const CString& strEnd, CString& strResult) {
    if (!BothGiven(strStart, strEnd, strResult)) return false;
    // Runs after the empty check, so two empty names get the message asking for both ends, not
    // this one.
    if (strStart == strEnd) {
        strResult = kMsgSameStation;
        return false;
    }
    return true;
}

bool AcceptRoutes(CString& strStart, CString& strEnd, CString& strResult) {
    if (!BothGiven(strStart, strEnd, strResult)) return false;
    if (strStart == strEnd) {
        strResult = kMsgSameRoute;
        return false;
    }
    // Strips the marker in the caller's own strings, and only once both checks have passed; a
    // refused query keeps its texts unchanged.
    strStart.TrimLeft(kRouteMarker);
    strEnd.TrimLeft(kRouteMarker);
    return true;
}

// No equality test here, since the two texts name different kinds of things; only the route loses
// its marker.
bool AcceptStationAndRoute(const CString& strStation, CString& strRoute, CString& strResult) {
    if (!BothGiven(strStation, strRoute, strResult)) return false;
    strRoute.TrimLeft(kRouteMarker);
    return true;
}

}  // namespace query_input
