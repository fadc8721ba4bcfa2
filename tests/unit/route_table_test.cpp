// The route table's primitives and its two forms of emptying.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "route/route_table.h"
#include "tests/unit/test_support.h"

namespace {

class RouteTableTest : public ::testing::Test {
protected:
    CRouteTable table;
};

TEST_F(RouteTableTest, IsStopOnRouteComparesExactlyAndLeavesTheListAsItWas) {
    AddRoute(table, "1", {"A", "B", "A"});
    AddRoute(table, "empty", {});
    struct Case { const char* stop; int route; bool expected; } cases[] = {
        {"A", 0, true}, {"B", 0, true}, {"a", 0, false}, {"A ", 0, false},
        {"", 0, false}, {"A", 1, false}, {"", 1, false},
    };
    for (const auto& c : cases) {
        const int before = table.GetRoute(c.route)->m_arrStops.GetSize();
        EXPECT_EQ(table.IsStopOnRoute(c.stop, c.route), c.expected) << c.stop << " on " << c.route;
        EXPECT_EQ(table.GetRoute(c.route)->m_arrStops.GetSize(), before);
    }
}

// The lookups only read: threads may run them on one table at once, without
// the table's lock, and each sees the answers a lone caller sees. (A lookup
// that wrote into the record it reads would race here, and an appended
// sentinel could move a list another thread is scanning.)
TEST(RouteTableOverlapTest, LookupsFromSeveralThreadsAtOnceNeedNoLock) {
    CRouteTable table;
    AddRoute(table, "a", {"P", "S2", "Q"});
    AddRoute(table, "b", {"S2", "X"});
    std::vector<std::thread> readers;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&table, &mismatches, t] {
            for (int i = 0; i < 2000; ++i) {
                if (!table.IsStopOnRoute("X", 1) || table.IsStopOnRoute("Q", 1)) ++mismatches[t];
                if (table.FindTransferStop(0, 1) != CString("S2")) ++mismatches[t];
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST_F(RouteTableTest, FindTransferStopNamesTheFirstSharedStationOfItsFirstRoute) {
    AddRoute(table, "a", {"P", "S2", "Q", "R", "S5"});
    AddRoute(table, "b", {"S5", "X", "S2"});
    AddRoute(table, "c", {"Z"});
    AddRoute(table, "none", {});
    EXPECT_EQ(table.FindTransferStop(0, 1), CString("S2"));
    EXPECT_EQ(table.FindTransferStop(1, 0), CString("S5"));
    EXPECT_EQ(table.FindTransferStop(0, 2), CString(""));
    EXPECT_EQ(table.FindTransferStop(2, 0), CString(""));
    EXPECT_EQ(table.FindTransferStop(0, 0), CString("P"));
    EXPECT_EQ(table.FindTransferStop(3, 3), CString(""));
    EXPECT_THROW(table.FindTransferStop(0, 4), CInvalidArgException);
}

TEST_F(RouteTableTest, LookupByNameFindsTheLowestIndex) {
    AddRoute(table, "7", {"A"});
    AddRoute(table, "", {});
    AddRoute(table, "7", {"B"});
    EXPECT_EQ(table.FindRouteByName("7"), 0);
    EXPECT_EQ(table.FindRouteByName(""), 1);
    EXPECT_EQ(table.FindRouteByName("8"), -1);
    table.DeleteAllRoutes();
    EXPECT_EQ(table.FindRouteByName(""), -1);
}

TEST_F(RouteTableTest, EmptyingLeavesAnEmptyTableOfANewGeneration) {
    table.DeleteAllRoutes();  // empty already: nothing happens
    EXPECT_EQ(table.GetRouteCount(), 0);
    for (int round = 0; round < 2; ++round) {
        AddRoute(table, "1", {"A"});
        AddRoute(table, "2", {"B"});
        const unsigned long generation = table.GetGeneration();
        table.DeleteAllRoutes();
        EXPECT_EQ(table.GetRouteCount(), 0);
        EXPECT_NE(table.GetGeneration(), generation);
    }
}

}  // namespace
