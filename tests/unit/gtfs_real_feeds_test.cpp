// The two real feeds of the shared data folder (New York's subway and Long
// Island Rail Road) converted, read back by the program's own loader, and a
// question answered on the subway. Skipped where the folder is absent or the
// build reads no zip files.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "cli/cli_search.h"
#include "framework/encoding/text_converter.h"
#include "import/gtfs/feed_source.h"
#include "import/gtfs/gtfs_import.h"
#include "tests/unit/gtfs_test_support.h"
#include "tests/unit/test_support.h"

namespace {

struct RealFeed {
    const char* file;
    long routesWritten;
    long routesSkipped;
    long stations;
    long namesSplit;
    long stopTimesRows;
};

class GtfsRealFeedTest : public ::testing::TestWithParam<RealFeed> {
protected:
    void SetUp() override {
        m_path = std::string(KELVARO_SHARED_DATA_DIR) + "/gtfs/" + GetParam().file;
        if (!std::ifstream(m_path).good()) GTEST_SKIP() << "real feed " << m_path << " is absent; conversion skipped";
        const CTextConverter toGbk("UTF-8", "GBK");
        const EncodeFunction encode = [&](const std::string& utf8, std::string& encoded) {
            return toGbk.ConvertStrict(utf8, encoded);
        };
        m_summary = ImportGtfsFeed(*OpenFeed(m_path), encode, m_bytes);
        m_owner.LoadBytes(m_bytes);
    }

    std::string m_path;
    std::string m_bytes;
    CImportSummary m_summary;
    TestLoaderOwner m_owner;
};

TEST_P(GtfsRealFeedTest, ConvertsIntoAFileTheLoaderReadsLineForLine) {
    const RealFeed& feed = GetParam();
    EXPECT_EQ(m_summary.routesWritten, feed.routesWritten);
    EXPECT_EQ(m_summary.routesSkipped, feed.routesSkipped);
    EXPECT_EQ(m_summary.stations, feed.stations);
    EXPECT_EQ(m_summary.namesSplit, feed.namesSplit);
    EXPECT_EQ(m_summary.stopTimesRows, feed.stopTimesRows);
    EXPECT_EQ(m_summary.unknownStopRows, 0);
    EXPECT_EQ(m_summary.charactersReplaced, 0);

    const CRouteTable& table = m_owner.m_table;
    ASSERT_EQ(table.GetRouteCount(), feed.routesWritten);
    std::set<std::string> routeNames;
    std::set<std::string> stations;
    std::size_t entries = 0;
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo* route = table.GetRoute(i);
        EXPECT_TRUE(routeNames.insert(route->m_strName.Bytes()).second) << "two lines named " << route->m_strName.Bytes();
        EXPECT_GE(route->m_arrStops.GetSize(), 2) << route->m_strName.Bytes();
        for (int s = 0; s < route->m_arrStops.GetSize(); ++s) stations.insert(route->m_arrStops[s].Bytes());
        entries += static_cast<std::size_t>(route->m_arrStops.GetSize());
    }
    EXPECT_EQ(static_cast<long>(stations.size()), feed.stations);
    // Every blank of the file separates two names: none is empty.
    std::size_t blanks = 0;
    for (const char c : m_bytes) blanks += c == ' ';
    EXPECT_EQ(blanks, entries);
}

INSTANTIATE_TEST_SUITE_P(SharedData, GtfsRealFeedTest,
                         ::testing::Values(RealFeed{"nyc_subway.zip", 29, 0, 446, 48, 565093},
                                           RealFeed{"nyc_lirr.zip", 12, 1, 126, 0, 22730}),
                         [](const auto& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

// Three shuttles share the name S and each takes its route_id; platforms of
// one station are one station; the rider's question has the answer a subway
// map gives.
TEST(GtfsRealSubwayTest, ShuttlesApartPlatformsTogetherAndAQuestionAnswered) {
    const std::string path = std::string(KELVARO_SHARED_DATA_DIR) + "/gtfs/nyc_subway.zip";
    if (!std::ifstream(path).good()) GTEST_SKIP() << "real feed " << path << " is absent";
    std::string bytes;
    ImportGtfsFeed(*OpenFeed(path), KeepUtf8, bytes);
    CCliSearch search;
    CRecordingLoaderOwner owner(search);
    LoadBytes(owner, bytes);
    for (const char* shuttle : {"S_GS", "S_FS", "S_H"}) EXPECT_GE(search.FindRouteByName(shuttle), 0) << shuttle;
    EXPECT_EQ(bytes.find("Van_Cortlandt_Park-242_St_2"), std::string::npos) << "its two platforms are one station";

    search.m_strStart = "Times_Sq-42_St";
    search.m_strEnd = "Coney_Island-Stillwell_Av";
    search.m_nMaxChgTime = 2;
    search.AnswerChangedQuery();
    EXPECT_EQ(search.m_strResult, CString("Q 路可直达\r\nN 路可直达\r\n"));
}

}  // namespace
