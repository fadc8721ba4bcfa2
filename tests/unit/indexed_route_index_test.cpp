// The route index against the primitives it stands in for: every transfer in
// both argument orders and every station's routes, while the table grows,
// is emptied, or is swapped for another.
#include <gtest/gtest.h>

#include <random>

#include "search/index/route_index.h"
#include "tests/unit/indexed_test_support.h"
#include "tests/unit/test_support.h"

namespace {

// Holds CRouteIndex to the answers of the CRouteTable it was synchronized with, on small hand-made
// tables and on seeded random ones. The tests change the table, call Synchronize and only then
// compare, mostly through ExpectIndexMatchesTable, which asks both sides for transfers, route
// names and the routes serving a station. IndexedTransferStop turns an absent transfer into the
// empty string, to match FindTransferStop, which answers with a bare name. That comparison
// therefore cannot tell a missing transfer from one at the station with the empty name.
CString IndexedTransferStop(const CRouteIndex& index, int nFrom, int nTo) {
    const CRouteIndex::CTransfer* transfer = index.FindTransfer(nFrom, nTo);
    return transfer ? index.StopName(transfer->nStopHere) : CString();
}

// Checks the whole index against the table's own answers.
void ExpectIndexMatchesTable(const CRouteIndex& index, CRouteTable& table) {
    const int count = table.GetRouteCount();
    ASSERT_EQ(index.GetRouteCount(), count);
    for (int a = 0; a < count; ++a) {
        // Starting at -1 lets route 0 pass; the strict comparison also refuses a route listed
        // twice.
        int previous = -1;
        for (const CRouteIndex::CTransfer& t : index.Transfers(a)) {
            EXPECT_LT(previous, t.nRoute) << "transfers of " << a << " out of order";
            previous = t.nRoute;
            // The entry is listed under a, but nStopThere belongs to the opposite direction, so
            // the table is asked from t.nRoute to a.
            EXPECT_EQ(index.StopName(t.nStopThere), table.FindTransferStop(t.nRoute, a)) << t.nRoute << "->" << a;
        }
        for (int b = 0; b < count; ++b) {
            EXPECT_EQ(IndexedTransferStop(index, a, b), table.FindTransferStop(a, b)) << a << "->" << b;
        }
        // Random tables repeat route names, so both sides must settle on the same one of several
        // namesakes.
        EXPECT_EQ(index.FindRouteByName(table.GetRoute(a)->m_strName), table.FindRouteByName(table.GetRoute(a)->m_strName));
    }
    for (const std::string& name : StationQueryTexts()) {
        const int stop = index.FindStop(CString(name));
        // Filled in ascending route number, so the comparison below checks the order of
        // RoutesServing as well as its content.
        std::vector<int> serving;
        for (int r = 0; r < count; ++r) {
            if (table.IsStopOnRoute(CString(name), r)) serving.push_back(r);
        }
        if (stop == CRouteIndex::kNoStop) {
            EXPECT_TRUE(serving.empty()) << name;
        } else {
            EXPECT_EQ(index.RoutesServing(stop), serving) << name;
            EXPECT_EQ(index.StopName(stop), CString(name));
        }
    }
}

class RouteIndexTest : public ::testing::Test {
protected:
    CRouteTable table;
    CRouteIndex index;
};

TEST_F(RouteIndexTest, TransfersNameTheFirstSharedStationInEachOrder) {
    AddRoute(table, "a", {"P", "S2", "Q", "R", "S5"});
    AddRoute(table, "b", {"S5", "X", "S2", "S5"});
    AddRoute(table, "c", {"Z"});
    AddRoute(table, "none", {});
    index.Synchronize(table);
    // From route 0, P is not on route 1 but S2 is, hence S2; from route 1, its first stop S5 is
    // already shared. A route paired with itself gives its first stop, except route 3, which has
    // none.
    struct Case { int from, to; const char* stop; } cases[] = {
        {0, 1, "S2"}, {1, 0, "S5"}, {0, 0, "P"}, {1, 1, "S5"}, {0, 2, nullptr}, {3, 3, nullptr}, {3, 0, nullptr},
    };
    for (const Case& c : cases) {
        const CRouteIndex::CTransfer* t = index.FindTransfer(c.from, c.to);
        if (!c.stop) {
            EXPECT_EQ(t, nullptr) << c.from << "->" << c.to;
        } else {
            ASSERT_NE(t, nullptr) << c.from << "->" << c.to;
            EXPECT_EQ(index.StopName(t->nStopHere), CString(c.stop));
        }
    }
    // S5 stands twice on route 1, which is still listed once.
    EXPECT_EQ(index.RoutesServing(index.FindStop("S5")), (std::vector<int>{0, 1}));
    EXPECT_EQ(index.FindStop("s5"), CRouteIndex::kNoStop);
}

TEST_F(RouteIndexTest, AnEmptyStationNameFirstInOrderMakesNoTransferThatWay) {
    // FindTransferStop answers the empty string here for 0->1 although the
    // routes share "X" as well; the other way round it names "X".
    AddRoute(table, "0", {"", "X"});
    AddRoute(table, "1", {"X", ""});
    index.Synchronize(table);
    EXPECT_EQ(index.FindTransfer(0, 1)->nStopHere, CRouteIndex::kEmptyStop);
    EXPECT_EQ(index.StopName(index.FindTransfer(1, 0)->nStopHere), CString("X"));
    ExpectIndexMatchesTable(index, table);
}

TEST_F(RouteIndexTest, FollowsRandomTablesAsTheyGrowInSteps) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        CRouteIndex grown;
        for (int step = 0; step < 4; ++step) {
            // Seed 3 adds 3, 5, 7 and 9 routes to the same index; seed 4 adds none at first, so an
            // empty table is compared too.
            AddRandomRoutes(table, rng, static_cast<int>(seed % 4) + step * 2, seed % 3 == 0);
            grown.Synchronize(table);
            ExpectIndexMatchesTable(grown, table);
            if (HasFailure()) return;
        }
        table.DeleteAllRoutes();
    }
}

TEST_F(RouteIndexTest, StartsAgainWhenTheTableIsEmptiedOrAnotherTableIsGiven) {
    AddRoute(table, "1", {"A", "B"});
    AddRoute(table, "2", {"B", "C"});
    index.Synchronize(table);
    // Emptied and refilled to more routes than before: the old routes must
    // not survive in the index.
    table.DeleteAllRoutes();
    AddRoute(table, "3", {"C", "D"});
    AddRoute(table, "4", {"D", "A"});
    AddRoute(table, "5", {"E"});
    index.Synchronize(table);
    ExpectIndexMatchesTable(index, table);
    EXPECT_EQ(index.FindStop("B"), CRouteIndex::kNoStop);
    EXPECT_EQ(index.FindRouteByName("1"), -1);

    CRouteTable other;
    AddRoute(other, "9", {"Q"});
    index.Synchronize(other);
    ExpectIndexMatchesTable(index, other);
    other.DeleteAllRoutes();
    index.Synchronize(other);
    EXPECT_EQ(index.GetRouteCount(), 0);
}

}  // namespace
