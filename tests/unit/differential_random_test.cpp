// The indexed engine against the plain searches on many seeded random
// tables: every kind, every transfer limit, byte for byte, including the
// messages, the working lists asked for and the out-of-memory reports.
#include <gtest/gtest.h>

#include <random>

#include "search/indexed/indexed_search.h"
#include "tests/unit/indexed_test_support.h"

namespace {

using PlainKind = void (*)(CRouteTable&, CSearchHost&, CString, CString, CString&);
using IndexedKind = void (*)(CRouteIndex&, CRouteTable&, CSearchHost&, CString, CString, CString&);

struct Kind {
    const char* name;
    PlainKind plain;
    IndexedKind indexed;
    bool startIsRoute;
    bool endIsRoute;
};

const Kind kKinds[] = {
    {"StopToStop", plain_search::SearchStopToStop, indexed_search::SearchStopToStop, false, false},
    {"RouteToRoute", plain_search::SearchRouteToRoute, indexed_search::SearchRouteToRoute, true, true},
    {"StopToRoute", plain_search::SearchStopToRoute, indexed_search::SearchStopToRoute, false, true},
    {"RouteToStop", plain_search::SearchRouteToStop, indexed_search::SearchRouteToStop, true, false},
};

struct Outcome {
    std::string result;
    std::vector<int> requests;
    int reports;
};

// Runs one kind both ways from the same starting result text.
struct Comparison {
    CRouteTable& table;
    CRouteIndex& index;

    std::pair<Outcome, Outcome> Run(const Kind& kind, const std::string& start, const std::string& end, int limit,
                                    int refuse = -1, const char* before = "") {
        RecordingSearchHost plainHost(limit), indexedHost(limit);
        plainHost.m_nRefuseRequest = indexedHost.m_nRefuseRequest = refuse;
        CString plainResult(before), indexedResult(before);
        kind.plain(table, plainHost, CString(start), CString(end), plainResult);
        kind.indexed(index, table, indexedHost, CString(start), CString(end), indexedResult);
        return {{plainResult.Bytes(), plainHost.m_requestedCapacities, plainHost.m_nOutOfMemoryReports},
                {indexedResult.Bytes(), indexedHost.m_requestedCapacities, indexedHost.m_nOutOfMemoryReports}};
    }

    // Every start and end text of the kind at every limit; false after the
    // first difference, which it reports.
    bool AllQueriesAgree(const Kind& kind, const char* where) {
        const std::vector<std::string> stations = StationQueryTexts(), routes = RouteQueryTexts();
        for (const std::string& start : kind.startIsRoute ? routes : stations) {
            for (const std::string& end : kind.endIsRoute ? routes : stations) {
                for (int limit = 0; limit <= 3; ++limit) {
                    const auto outcomes = Run(kind, start, end, limit);
                    if (outcomes.first.result == outcomes.second.result &&
                        outcomes.first.requests == outcomes.second.requests &&
                        outcomes.first.reports == outcomes.second.reports)
                        continue;
                    ADD_FAILURE() << where << ": " << kind.name << " [" << start << "] -> [" << end << "] limit "
                                  << limit << "\nplain:\n" << outcomes.first.result << "\nindexed:\n"
                                  << outcomes.second.result;
                    return false;
                }
            }
        }
        return true;
    }
};

class DifferentialRandomTest : public ::testing::Test {
protected:
    CRouteTable table;
    CRouteIndex index;
    Comparison comparison{table, index};
};

// Each seed grows its table in three steps and compares after each, so the
// index is also checked as it follows appends; then the table is emptied
// and the next seed starts with the same index.
TEST_F(DifferentialRandomTest, EveryQueryOfEveryKindAndLimitMatchesThePlainSearch) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        for (int step = 0; step < 3; ++step) {
            AddRandomRoutes(table, rng, static_cast<int>(rng() % 6), seed % 4 == 0);
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            for (const Kind& kind : kKinds) {
                if (!comparison.AllQueriesAgree(kind, where.c_str())) return;
            }
        }
        table.DeleteAllRoutes();
    }
}

// A denser table, where the levels with two and three changes have long
// answers.
TEST_F(DifferentialRandomTest, DenseTablesWithLongAnswersMatchThePlainSearch) {
    for (unsigned seed = 500; seed < 504; ++seed) {
        std::mt19937 rng(seed);
        AddRandomRoutes(table, rng, 24, seed % 2 == 0);
        for (const Kind& kind : kKinds) {
            if (!comparison.AllQueriesAgree(kind, ("dense seed " + std::to_string(seed)).c_str())) return;
        }
        table.DeleteAllRoutes();
    }
}

TEST_F(DifferentialRandomTest, ResultTextAlreadyHoldingTextIsAppendedToAlike) {
    std::mt19937 rng(7);
    AddRandomRoutes(table, rng, 10, false);
    for (const Kind& kind : kKinds) {
        for (int limit = 0; limit <= 3; ++limit) {
            const auto outcomes = comparison.Run(kind, kind.startIsRoute ? "$1" : "A", kind.endIsRoute ? "$2" : "B",
                                                 limit, -1, "earlier\r\n");
            EXPECT_EQ(outcomes.first.result, outcomes.second.result) << kind.name << " limit " << limit;
        }
    }
}

TEST_F(DifferentialRandomTest, RefusedWorkingListsAreReportedAlikeAndLeaveTheResultUntouched) {
    std::mt19937 rng(11);
    AddRandomRoutes(table, rng, 8, false);
    struct Case { int kind; const char* start; const char* end; int refuse; } cases[] = {
        {0, "A", "B", 0}, {0, "A", "B", 1}, {0, "A", "A", 0}, {0, "", "B", 0},
        {1, "$1", "$2", 0},
        {2, "A", "$2", 0}, {2, "A", "$9", 0}, {2, "", "$2", 0},
        {3, "$2", "A", 0}, {3, "$9", "A", 0},
    };
    for (const Case& c : cases) {
        const auto outcomes = comparison.Run(kKinds[c.kind], c.start, c.end, 3, c.refuse, "untouched");
        EXPECT_EQ(outcomes.first.result, outcomes.second.result) << kKinds[c.kind].name << " " << c.start;
        EXPECT_EQ(outcomes.first.requests, outcomes.second.requests) << kKinds[c.kind].name << " " << c.start;
        EXPECT_EQ(outcomes.first.reports, outcomes.second.reports) << kKinds[c.kind].name << " " << c.start;
    }
}

}  // namespace
