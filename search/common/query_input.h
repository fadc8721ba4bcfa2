// What every search kind does with its two texts before it reads the table:
// the input checks and the route marker. Both engines start each kind here,
// so a text is refused, or a marker dropped, in one place only.
#pragma once

#include "framework/core/text.h"

namespace query_input {

// Station to station: both texts given and different. False with the
// message in strResult when the query is refused.
bool AcceptStations(const CString& strStart, const CString& strEnd, CString& strResult);

// Route to route: both texts given and different, compared with their
// markers before any lookup ("$12" and "$12" are the same route even when no
// route is named 12); then each loses its leading markers.
bool AcceptRoutes(CString& strStart, CString& strEnd, CString& strResult);

// A station and a route, in either order: both texts given; the route then
// loses its leading markers.
bool AcceptStationAndRoute(const CString& strStation, CString& strRoute, CString& strResult);

}  // namespace query_input
