// Query texts a rider can type that the pickers never offer: a megabyte of
// text, the route marker alone or repeated, GBK text cut in the middle of a
// character, route names with and without the marker. Each gets the answer
// the dispatch gives any text, through a table read from a data file.
#include <gtest/gtest.h>

#include <string>

#include "search/route_search.h"
#include "tests/unit/search_test_host.h"
#include "tests/unit/test_support.h"

namespace {

// 火车站 is BBF0 B3B5 D5BE in GBK; 1路 is 31 C2B7.
const char* const kNetwork =
    "1 火车站 人民广场 市政府\n"
    "3 北站 市政府 机场\n";

// The search class loaded through the loader, so that data-file lines
// (an empty one, say) make the routes they make in the program.
class LoadedSearch : public TestSearch {
public:
    explicit LoadedSearch(const std::string& bytes) {
        CRecordingLoaderOwner owner(*this);
        LoadBytes(owner, bytes);
    }

    std::string Answer(const std::string& start, const std::string& end, int limit) {
        m_strStart = CString(start);
        m_strEnd = CString(end);
        m_nMaxChgTime = limit;
        AnswerChangedQuery();
        return m_strResult.Bytes();
    }
};

struct QueryCase {
    const char* name;
    std::string start;
    std::string end;
    std::string expected;
};

const std::string kMegabyte(1 << 20, 'x');
const std::string kMegabyteOfGbk = [] {
    std::string text;
    while (text.size() < (1u << 20)) text += "市政府";
    return text;
}();

class HostileQueryTest : public ::testing::TestWithParam<QueryCase> {};

// Limits 1 to 3: each case's answer is the same at all of them (a limit of 0
// would stop the one-change answers of the route cases).
TEST_P(HostileQueryTest, IsAnsweredAsAnyTextIs) {
    LoadedSearch search(kNetwork);
    for (int limit = 1; limit <= 3; ++limit) {
        EXPECT_EQ(search.Answer(GetParam().start, GetParam().end, limit), GetParam().expected) << "limit " << limit;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileQueryTest, ::testing::Values(
    QueryCase{"megabyteStation", kMegabyte, "市政府", "无法查到合适的路线！"},
    QueryCase{"megabyteGbkStation", "火车站", kMegabyteOfGbk, "无法查到合适的路线！"},
    QueryCase{"megabyteSameStation", kMegabyteOfGbk, kMegabyteOfGbk, "同一站点！"},
    QueryCase{"megabyteRoute", "$" + kMegabyte, "$1", "输入的线路号错误！"},
    QueryCase{"megabyteOfMarkers", std::string(1 << 20, '$'), "$1", "输入的线路号错误！"},
    QueryCase{"markerAlone", "$", "市政府", "输入的线路号错误！"},
    QueryCase{"markerAloneTwice", "$", "$", "同一线路！"},
    QueryCase{"markersOnly", "$$", "$", "输入的线路号错误！"},
    QueryCase{"markerAfterStation", "$", "市政府$", "无法查到合适的路线！"},
    // A station cut after the lead byte of its last character.
    QueryCase{"cutStation", "火车\xD5", "北站", "无法查到合适的路线！"},
    QueryCase{"cutStationSame", "火车\xD5", "火车\xD5", "同一站点！"},
    QueryCase{"loneLeadByte", "\xD5", "北站", "无法查到合适的路线！"},
    // The lead byte takes the "$" after it as its trail byte: a station.
    QueryCase{"leadByteBeforeMarker", "\xD5$1", "$3", "无法查到合适的路线！"},
    QueryCase{"cutRouteName", "$1\xC2", "$3", "输入的线路号错误！"},
    QueryCase{"routeNamesAsStations", "1", "3", "无法查到合适的路线！"},
    QueryCase{"routeNames", "$1", "$3", "在 市政府 转车\r\n"},
    QueryCase{"routeNameWithMarkers", "$$$1", "$3", "在 市政府 转车\r\n"},
    QueryCase{"routeToStation", "$1", "机场", "乘本路车到 市政府 站转乘 3 路可达\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty line makes a route with the empty name, which the marker alone
// names; it has no stations, so nothing connects it.
TEST(HostileQueryEmptyRouteTest, TheMarkerAloneNamesTheRouteOfAnEmptyLine) {
    LoadedSearch search(std::string("\n") + kNetwork);
    EXPECT_EQ(search.Answer("$", "$1", 3), "无法查到合适的路线！");
    EXPECT_EQ(search.Answer("$", "市政府", 3), "无法查到合适的路线！");
    EXPECT_EQ(search.Answer("市政府", "$", 3), "无法查到合适的路线！");
    EXPECT_EQ(search.Answer("$1", "$3", 3), "在 市政府 转车\r\n");
}

}  // namespace
