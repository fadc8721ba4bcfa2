// The fixed query sample of the search benchmarks. Queries are drawn with a
// seeded generator (station pairs, route pairs, and a station with a route
// both ways) and kept by the level that answers them, a few per level, so the
// sample holds direct answers, one, two and three changes, and no answer.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_networks.h"
#include "search/indexed/indexed_search.h"

struct CSearchKind {
    const char* name;
    void (*plain)(CRouteTable&, CSearchHost&, CString, CString, CString&);
    void (*indexed)(CRouteIndex&, CRouteTable&, CSearchHost&, CString, CString, CString&);
    bool bStartIsRoute;
    bool bEndIsRoute;
    int nFirstLevel;   // the changes of the first level: 1 for route to route, else 0
};

extern const CSearchKind kSearchKinds[4];

// A search host with a fixed transfer limit and unlimited working lists.
class CBenchSearchHost : public CSearchHost {
public:
    explicit CBenchSearchHost(int nLimit) : m_nLimit(nLimit) {}
    int SearchTransferLimit() const override { return m_nLimit; }
    bool SearchObtainWorkingList(std::vector<int>& list, int nCapacity) override;
    void SearchReportOutOfMemory() override {}

private:
    int m_nLimit;
};

struct CBenchQuery {
    std::string m_strStart;
    std::string m_strEnd;
    int m_nAnswerLevel;   // changes of the level that answers at limit 3; -1 when none does
};

// The highest level that may run at a transfer limit (route to route reads
// a limit of 0 as no limit).
int HighestLevel(const CSearchKind& kind, int nLimit);

// Up to nPerLevel queries per answer level, from at most nDraws draws.
std::vector<CBenchQuery> SampleQueries(CBenchNetwork& network, const CSearchKind& kind, unsigned nSeed,
                                       int nPerLevel, int nDraws);

// How long the plain search should take for the query at the limit: its
// calls of the two primitives, level by level as it makes them, times their
// mean cost on the network.
double EstimatePlainSeconds(CBenchNetwork& network, const CSearchKind& kind, const CBenchQuery& query, int nLimit);
