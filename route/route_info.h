// CRouteInfo: one bus route, its name and its stations in riding order.
#pragma once

#include "framework/core/arrays.h"
#include "framework/core/text.h"

class CRouteInfo : public CObject {
public:
    CRouteInfo() = default;
    ~CRouteInfo() override { m_arrStops.RemoveAll(); }

    CString m_strName;          // without the route marker; may be empty
    CStringArray m_arrStops;    // never holds an empty name when loaded from a file
};
