// Route and station listings for data maintainers.
#include "cli/dump.h"

#include <unordered_set>

// Writes a route table as text, either a line per route with its stations or a line per distinct
// station, with names escaped and separators written plain.
void DumpRoutes(const CRouteTable& table, CTextOutput& out) {
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo* route = table.GetRoute(i);
        out.WriteEscaped(route->m_strName);
        for (int s = 0; s < route->m_arrStops.GetSize(); ++s) {
            out.WritePlain("\t");
            out.WriteEscaped(route->m_arrStops.GetAt(s));
        }
        out.WritePlain("\n");
    }
}

void DumpStations(const CRouteTable& table, CTextOutput& out) {
    std::unordered_set<CString> seen;
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CStringArray& stops = table.GetRoute(i)->m_arrStops;
        for (int s = 0; s < stops.GetSize(); ++s) {
            // insert reports false for a name already seen, so only the first appearance is
            // printed, in table order.
            if (!seen.insert(stops.GetAt(s)).second) continue;
            out.WriteEscaped(stops.GetAt(s));
            out.WritePlain("\n");
        }
    }
}
