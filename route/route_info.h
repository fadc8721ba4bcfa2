// CRouteInfo: one bus route, its name and its stations in riding order.
#pragma once

#include "framework/core/arrays.h"
#include "framework/core/text.h"

// Marks a route in the pickers and in a query: "$12" names route 12, a text
// without it a station.
constexpr char kRouteMarker = '$';

class CRouteInfo : public CObject {
public:
    CRouteInfo() = default;
    ~CRouteInfo() override { m_arrStops.RemoveAll(); }

    CString m_strName;          // without the route marker; may be empty
    CStringArray m_arrStops;    // never holds an empty name when loaded from a file
};
