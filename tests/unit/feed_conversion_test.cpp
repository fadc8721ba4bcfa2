// Opening any feed as the window does: the importer a file's name calls
// for, the feed's name and source, a stop that ends an import part-way
// without a message, the share of the input read as it goes, and a network loaded straight from the import's bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/encoding/text_converter.h"
#include "import/feed/feed_conversion.h"
#include "tests/unit/osm_test_support.h"
#include "tests/unit/test_support.h"

namespace {

struct FormatCase {
    const char* path;
    FeedFormat format;
    const char* source;  // what the importer reads
    const char* name;    // the feed's name in the title
};

TEST(FeedFormatTest, FileNameTellsFormatSourceAndName) {
    const FormatCase cases[] = {
        {"C:\\feeds\\nyc_subway.zip", FeedFormat::gtfs, "C:\\feeds\\nyc_subway.zip", "nyc_subway"},
        {"/data/MTA.Bus.ZIP", FeedFormat::gtfs, "/data/MTA.Bus.ZIP", "MTA.Bus"},
        {"C:\\CPTOND\\Guangzhou\\gz_bus_stops.dbf", FeedFormat::cptond, "C:\\CPTOND\\Guangzhou", "Guangzhou"},
        {"/cptond/广州/GZ_METRO_STOPS.DBF", FeedFormat::cptond, "/cptond/广州", "广州"},
        {"C:\\gz_stops.dbf", FeedFormat::cptond, "C:\\", "C:\\"},
        {"/x/gh_accra.osm.pbf", FeedFormat::osm, "/x/gh_accra.osm.pbf", "gh_accra"},
        {"town.osm", FeedFormat::osm, "town.osm", "town"},
        {"town.OSM.BZ2", FeedFormat::osm, "town.OSM.BZ2", "town"},
        {"town.osm.gz", FeedFormat::osm, "town.osm.gz", "town"},
        {"planet.pbf", FeedFormat::osm, "planet.pbf", "planet"},
        {"C:\\bus.txt", FeedFormat::dataFile, "C:\\bus.txt", "bus"},
        {"stops.dbf", FeedFormat::dataFile, "stops.dbf", "stops"},
        {"C:\\zip\\bus", FeedFormat::dataFile, "C:\\zip\\bus", "bus"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FeedFormatOfPath(c.path), c.format);
        EXPECT_EQ(FeedSourceOfPath(c.format, c.path), c.source);
        EXPECT_EQ(FeedNameOfPath(c.format, c.path), c.name);
    }
}

bool ToGbk(const std::string& utf8, std::string& encoded) {
    static const CTextConverter converter("UTF-8", "GBK");
    return converter.ConvertStrict(utf8, encoded);
}

std::string Fixture(const std::string& relative) { return std::string(KELVARO_SOURCE_DIR "/tests/fixtures/") + relative; }

struct FixtureFeed {
    const char* path;  // under tests/fixtures
    FeedFormat format;
};

// One fixture feed of each format (the GTFS one a folder, which the
// importer reads as it reads a zip).
class FeedStopTest : public ::testing::TestWithParam<FixtureFeed> {};

// A stop function that never stops changes nothing; one that stops at its
// n-th question ends the import with CImportStopped, wherever that falls.
TEST_P(FeedStopTest, StopEndsTheImportAtAnyPointAndNoStopChangesNothing) {
    const std::string path = Fixture(GetParam().path);
    const FeedFormat format = GetParam().format;
    const CConversion plain = ConvertFeedFile(format, path, ToGbk, {});
    ASSERT_TRUE(plain.converted) << plain.message.TextOnly();
    int nQuestions = 0;
    const CConversion asked = ConvertFeedFile(format, path, ToGbk, [&] { return ++nQuestions < 0; });
    EXPECT_EQ(asked.bytes, plain.bytes);
    ASSERT_GT(nQuestions, 0) << "the importer never asked";
    for (int nStopAt : {1, (nQuestions + 1) / 2, nQuestions}) {
        int nAsked = 0;
        EXPECT_THROW(ConvertFeedFile(format, path, ToGbk, [&] { return ++nAsked >= nStopAt; }), CImportStopped)
            << "stop at question " << nStopAt;
    }
}

// The share of the input read, as the terminal's line and the window's
// title hear it: only growing, never 100 before the end, 100 at the end, and
// the same bytes as without it.
TEST_P(FeedStopTest, ProgressGrowsAndReachesAHundred) {
    const std::string path = Fixture(GetParam().path);
    std::vector<int> heard;
    CImportProgress progress([&heard](int percent) { heard.push_back(percent); });
    const CConversion conversion = ConvertFeedFile(GetParam().format, path, ToGbk, {}, &progress);
    ASSERT_TRUE(conversion.converted) << conversion.message.TextOnly();
    EXPECT_EQ(conversion.bytes, ConvertFeedFile(GetParam().format, path, ToGbk, {}).bytes);
    ASSERT_GE(heard.size(), 2u) << "no percentage before the end";
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_LT(heard[i - 1], heard[i]) << "at notice " << i;
    EXPECT_GE(heard.front(), 0);
    EXPECT_LT(heard[heard.size() - 2], 100);
    EXPECT_EQ(heard.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(Formats, FeedStopTest,
                         ::testing::Values(FixtureFeed{"gtfs/small_town", FeedFormat::gtfs},
                                           FixtureFeed{"cptond/small_city/bus/sc_bus_stops.dbf", FeedFormat::cptond},
                                           FixtureFeed{"osm/small_town.osm.pbf", FeedFormat::osm}));

// A feed that cannot be read gives its importer's message, no bytes.
TEST(FeedConversionTest, UnreadableFeedGivesItsImportersMessage) {
    const TempDataFile notZip("no zip here\r\n");
    const std::string path = notZip.Path() + ".zip";
    ASSERT_EQ(std::rename(notZip.Path().c_str(), path.c_str()), 0);
    const CConversion conversion = ConvertFeedFile(FeedFormat::gtfs, path, ToGbk, {});
    std::remove(path.c_str());
    EXPECT_FALSE(conversion.converted);
    EXPECT_TRUE(conversion.bytes.empty());
    EXPECT_NE(conversion.message.TextOnly().find("不是 zip 文件"), std::string::npos) << conversion.message.TextOnly();
}

// The window loads an imported network from memory: the same table as the
// same bytes read from a file.
TEST(FeedConversionTest, NetworkLoadsFromTheImportsBytesAsFromItsFile) {
    const std::string path = Fixture("osm/small_town.osm");
    const CConversion conversion = ConvertFeedFile(FeedFormat::osm, path, ToGbk, {});
    ASSERT_TRUE(conversion.converted);
    TestLoaderOwner fromFile;
    fromFile.LoadBytes(conversion.bytes);
    TestLoaderOwner fromMemory;
    LoadRouteBytes(std::make_shared<const std::string>(conversion.bytes), &fromMemory);
    EXPECT_FALSE(fromMemory.LoadFailed());
    EXPECT_GT(fromMemory.m_table.GetRouteCount(), 0);
    EXPECT_EQ(DescribeTable(fromMemory.m_table), DescribeTable(fromFile.m_table));
}

}  // namespace
