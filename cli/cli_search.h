// The command-line tool's search: the loaded routes under the search class,
// with the out-of-memory report remembered for the tool to print. The loader
// loads straight into it (CRecordingLoaderOwner over this table).
#pragma once

#include "search/route_search.h"

class CCliSearch : public CRouteSearch {
public:
    void ReportOutOfMemory() override { m_bOutOfMemory = true; }

    bool m_bOutOfMemory = false;
};
