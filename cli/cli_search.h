// The command-line tool's search: the loaded routes under the search class,
// with the out-of-memory report remembered for the tool to print.
#pragma once

#include "search/route_search.h"

class CCliSearch : public CRouteSearch {
public:
    CCliSearch() = default;
    // The records are this table's once taken over.
    ~CCliSearch() override { DeleteRoutesFromEnd(); }

    void ReportOutOfMemory() override { m_bOutOfMemory = true; }

    // Takes over every record of a loaded table, which is left empty; the
    // route order stays the data file's.
    void TakeRoutesFrom(CRouteTable& table) {
        // Room first, so that no append can fail halfway with a record held
        // by both tables.
        m_arrRoutes.Reserve(m_arrRoutes.GetSize() + table.m_arrRoutes.GetSize());
        for (int i = 0; i < table.m_arrRoutes.GetSize(); ++i) m_arrRoutes.Add(table.m_arrRoutes.GetAt(i));
        table.m_arrRoutes.RemoveAll();
    }

    bool m_bOutOfMemory = false;
};
