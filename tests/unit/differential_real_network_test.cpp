// The indexed engine against the plain searches on the real city networks
// in the shared data folder: a seeded sample of queries of every kind at
// transfer limits 0 to 2, byte for byte. The sample keeps only queries the
// plain search answers quickly, judged by how many FindTransferStop calls its
// levels would make.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "search/indexed/indexed_search.h"
#include "tests/unit/indexed_test_support.h"
#include "tests/unit/test_support.h"

namespace {

// FindTransferStop calls a query may cost the plain search at limit 2.
constexpr long long kPlainCallBudget = 6000;
constexpr int kQueriesPerKind = 6;

std::string NetworkPath(const char* file) { return std::string(KELVARO_SHARED_DATA_DIR) + "/" + file; }

class DifferentialRealNetworkTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::ifstream(NetworkPath(GetParam())).good()) {
            GTEST_SKIP() << "real network " << NetworkPath(GetParam()) << " is absent; comparison skipped";
        }
        owner.Load(CString(NetworkPath(GetParam())));
        ASSERT_GT(table().GetRouteCount(), 0);
        index.Synchronize(table());
    }

    CRouteTable& table() { return owner.m_table; }

    std::string RandomStation() {
        for (;;) {
            const CRouteInfo* route = table().GetRoute(static_cast<int>(rng() % static_cast<unsigned>(table().GetRouteCount())));
            if (route->m_arrStops.GetSize() > 0) {
                return route->m_arrStops.GetAt(static_cast<int>(rng() % static_cast<unsigned>(route->m_arrStops.GetSize()))).Bytes();
            }
        }
    }
    std::string RandomRoute() {
        return "$" + table().GetRoute(static_cast<int>(rng() % static_cast<unsigned>(table().GetRouteCount())))->m_strName.Bytes();
    }
    long long Serving(const std::string& station) const {
        const int stop = index.FindStop(CString(station));
        return stop == CRouteIndex::kNoStop ? 0 : static_cast<long long>(index.RoutesServing(stop).size());
    }

    // Compares one query at limits 0 to 2; false after a difference.
    template <typename Plain, typename Indexed>
    bool Agrees(Plain plain, Indexed indexed, const std::string& start, const std::string& end) {
        for (int limit = 0; limit <= 2; ++limit) {
            RecordingSearchHost plainHost(limit), indexedHost(limit);
            CString plainResult, indexedResult;
            plain(table(), plainHost, CString(start), CString(end), plainResult);
            indexed(index, table(), indexedHost, CString(start), CString(end), indexedResult);
            if (plainResult == indexedResult) continue;
            ADD_FAILURE() << GetParam() << ": [" << start << "] -> [" << end << "] limit " << limit;
            return false;
        }
        return true;
    }

    TestLoaderOwner owner;
    CRouteIndex index;
    std::mt19937 rng{20260815};
};

TEST_P(DifferentialRealNetworkTest, SampledQueriesOfEveryKindMatchThePlainSearch) {
    const long long routes = table().GetRouteCount();
    int stationPairs = 0, routePairs = 0, mixed = 0;
    for (int attempt = 0; attempt < 2000 && stationPairs < kQueriesPerKind; ++attempt) {
        const std::string start = RandomStation(), end = RandomStation();
        if (2 * Serving(start) * Serving(end) * routes > kPlainCallBudget && attempt % 4 != 0) continue;
        // Every fourth draw is kept whatever it costs once the direct or
        // one-change level answers it, where the plain search stops early.
        if (2 * Serving(start) * Serving(end) * routes > kPlainCallBudget) {
            RecordingSearchHost host(1);
            CString result;
            indexed_search::SearchStopToStop(index, table(), host, CString(start), CString(end), result);
            if (result.IsEmpty()) continue;
        }
        ++stationPairs;
        if (!Agrees(plain_search::SearchStopToStop, indexed_search::SearchStopToStop, start, end)) return;
    }
    for (int attempt = 0; attempt < 2000 && routePairs < kQueriesPerKind; ++attempt) {
        // A limit of 0 lets every level of this kind run, so only pairs the
        // first two levels answer are kept.
        const std::string start = RandomRoute(), end = RandomRoute();
        RecordingSearchHost host(2);
        CString result;
        indexed_search::SearchRouteToRoute(index, table(), host, CString(start), CString(end), result);
        if (result.IsEmpty()) continue;
        ++routePairs;
        if (!Agrees(plain_search::SearchRouteToRoute, indexed_search::SearchRouteToRoute, start, end)) return;
    }
    for (int attempt = 0; attempt < 2000 && mixed < kQueriesPerKind; ++attempt) {
        const std::string station = RandomStation(), route = RandomRoute();
        if (2 * Serving(station) * routes > kPlainCallBudget) continue;
        ++mixed;
        if (!Agrees(plain_search::SearchStopToRoute, indexed_search::SearchStopToRoute, station, route)) return;
        if (!Agrees(plain_search::SearchRouteToStop, indexed_search::SearchRouteToStop, route, station)) return;
    }
    EXPECT_EQ(stationPairs, kQueriesPerKind);
    EXPECT_EQ(routePairs, kQueriesPerKind);
    EXPECT_EQ(mixed, kQueriesPerKind);
}

INSTANTIATE_TEST_SUITE_P(RealNetworks, DifferentialRealNetworkTest,
                         ::testing::Values("guangzhou_bus.txt", "hongkong_kmb.txt", "nyc_mta_bus.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
