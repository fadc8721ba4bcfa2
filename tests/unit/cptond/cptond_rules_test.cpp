// The CPTOND import's rules, each a table of small cities written with
// shapelib: the data file's lines are compared byte for byte (GBK; the
// layers' values are UTF-8 unless a case says otherwise).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/encoding/text_converter.h"
#include "import/cptond/cptond_import.h"
#include "import/cptond/cptond_messages.h"
#include "tests/unit/cptond/cptond_test_support.h"

namespace {

// The points differ only in latitude and lie on either side of the 500 m within which equal names
// are one station: kNear joins kHere, while kFar is apart from both, 0.018 degrees or about 2 km
// from kNear.
constexpr CTestPoint kHere{23.1000, 113.3000};
constexpr CTestPoint kNear{23.1020, 113.3000};   // about 220 m north
constexpr CTestPoint kFar{23.1200, 113.3000};    // about 2.2 km north

// Stops are at kHere unless a case says otherwise, so equal names are one station by default. The
// final false means the record is not marked deleted; the one case that needs a deleted record
// spells it out in full.
CTestStop Visit(const std::string& routeId, const std::string& routeCn, const std::string& sequence,
                const std::string& stopId, const std::string& name, std::optional<CTestPoint> point = kHere) {
    return {routeId, routeCn, sequence, stopId, name, point, false};
}

struct CityCase {
    const char* title;
    std::vector<CTestStop> stops;
    std::vector<CTestUniqueStop> unique;  // empty: no stops_unique layer
    std::vector<CTestRoute> routes;       // empty: no routes layer
    // Plain literals are the expected GBK bytes and u8 literals the layers' UTF-8, so adding or
    // dropping the prefix changes what is compared.
    const char* expected;                 // the data file, GBK, "\n" for CR LF
};

// Each case gets a folder of its own. A layer is written only when the case has rows for it, so an
// empty list tests a missing layer and not an empty one. A failed comparison shows the case's
// title, and the cases after it still run.
void ExpectCases(const std::vector<CityCase>& cases) {
    for (const CityCase& c : cases) {
        CTestCityFolder folder;
        folder.WriteStops(c.stops);
        if (!c.unique.empty()) folder.WriteUnique(c.unique);
        if (!c.routes.empty()) folder.WriteRoutes(c.routes);
        EXPECT_EQ(ConvertCity({folder.Path()}), c.expected) << c.title;
    }
}

TEST(CptondDirectionsTest, RecordsGroupedByRouteIdAndOrderedBySequenceAsANumber) {
    // As text "10.0..." would come before "2.0..."; as numbers the order is 2, 3, 10. Direction
    // 655_1 is written first because its record comes first in the file. In the loop, B at 2 and 3
    // is written once, but A at 5 stays because other stops lie between its visits. An empty
    // route_id and "[]" both mean none, so those records group by route_cn. Stop A twice in a row
    // leaves one station, too few for a line.
    ExpectCases({
        {"shuffled sequences, dBase's own number form",
         {Visit("r1", u8"1路", "10.000000000000000", "S3", u8"丙"), Visit("r1", u8"1路", "2.000000000000000", "S1", u8"甲"),
          Visit("r1", u8"1路", "3", "S2", u8"乙")},
         {}, {}, "1 甲 乙 丙\n"},
        {"two directions of one route, groups in order of first record",
         {Visit("655_1", u8"655路(新港西--客村)", "1", "B", u8"新港西"), Visit("655_0", u8"655路(客村--新港西)", "1", "A", u8"客村"),
          Visit("655_0", u8"655路(客村--新港西)", "2", "B", u8"新港西"), Visit("655_1", u8"655路(新港西--客村)", "2", "A", u8"客村")},
         {}, {}, "655(新港西--客村) 新港西 客村\n655(客村--新港西) 客村 新港西\n"},
        {"a loop keeps its return; the same stop twice in a row once",
         {Visit("r1", u8"环线", "1", "A", u8"甲"), Visit("r1", u8"环线", "2", "B", u8"乙"), Visit("r1", u8"环线", "3", "B", u8"乙"),
          Visit("r1", u8"环线", "4", "C", u8"丙"), Visit("r1", u8"环线", "5", "A", u8"甲")},
         {}, {}, "环线 甲 乙 丙 甲\n"},
        {"ties keep file order; no route_id groups by route_cn",
         {Visit("", u8"2路", "1", "A", u8"甲"), Visit("[]", u8"2路", "1", "B", u8"乙"), Visit("", u8"3路", "1", "C", u8"丙"),
          Visit("", u8"3路", "0", "A", u8"甲")},
         {}, {}, "2 甲 乙\n3 甲 丙\n"},
        {"deleted records are not read",
         {Visit("r1", u8"1路", "1", "A", u8"甲"), {"r1", u8"1路", "2", "X", u8"删", kHere, true}, Visit("r1", u8"1路", "3", "B", u8"乙")},
         {}, {}, "1 甲 乙\n"},
        {"a direction of fewer than two stations is skipped",
         {Visit("r1", u8"1路", "1", "A", u8"甲"), Visit("r1", u8"1路", "2", "A", u8"甲"), Visit("r2", u8"2路", "1", "A", u8"甲"),
          Visit("r2", u8"2路", "2", "B", u8"乙")},
         {}, {}, "2 甲 乙\n"},
    });
}

TEST(CptondDirectionsTest, RoutesWithoutARunningRecordAreDropped) {
    const std::vector<CTestStop> stops = {
        Visit("r1", u8"1路", "1", "A", u8"甲"), Visit("r1", u8"1路", "2", "B", u8"乙"),
        Visit("r2", u8"2路", "1", "B", u8"乙"), Visit("r2", u8"2路", "2", "C", u8"丙"),
        Visit("r3", u8"3路", "1", "C", u8"丙"), Visit("r3", u8"3路", "2", "A", u8"甲"),
    };
    // One record with status 1 is enough to keep a route: 2路 has both 0 and 1 and stays. 3路 is
    // kept in the first case because the routes layer does not mention it. Statuses 2 and 3 drop a
    // route as 0 does, and " 1 " counts as 1 once its blanks are gone.
    ExpectCases({
        {"suspended, running in one record of two, absent from the routes layer", stops, {},
         {{u8"1路", "0"}, {u8"2路", "0"}, {u8"2路", "1"}}, "2 乙 丙\n3 丙 甲\n"},
        {"planned and under construction are not running", stops, {},
         {{u8"1路", "2"}, {u8"2路", "3"}, {u8"3路", " 1 "}}, "3 丙 甲\n"},
    });
}

TEST(CptondPlacesTest, APlaceIsNamedByItsListingElseByMostRecordsElseByItsId) {
    ExpectCases({
        {"two spellings: the most frequent wins",
         {Visit("r1", u8"1路", "1", "K", u8"客村站"), Visit("r1", u8"1路", "2", "X", u8"乙"), Visit("r2", u8"2路", "1", "K", u8"客村"),
          Visit("r2", u8"2路", "2", "X", u8"乙"), Visit("r3", u8"3路", "1", "K", u8"客村"), Visit("r3", u8"3路", "2", "X", u8"乙")},
         {}, {}, "1 客村 乙\n2 客村 乙\n3 客村 乙\n"},
        {"two spellings as often: the first met wins",
         {Visit("r1", u8"1路", "1", "K", u8"客村站"), Visit("r1", u8"1路", "2", "X", u8"乙"), Visit("r2", u8"2路", "1", "K", u8"客村"),
          Visit("r2", u8"2路", "2", "X", u8"乙")},
         {}, {}, "1 客村站 乙\n2 客村站 乙\n"},
        {"the stops_unique listing wins; an empty listing does not",
         {Visit("r1", u8"1路", "1", "K", u8"客村"), Visit("r1", u8"1路", "2", "X", u8"乙")},
         {{"K", u8"客村站", kHere}, {"X", "", kHere}}, {}, "1 客村站 乙\n"},
        {"no name: the stop_id; [] ids are places of their own",
         {Visit("r1", u8"1路", "1", "BV1001", ""), Visit("r1", u8"1路", "2", "[]", u8"招呼站", kHere),
          Visit("r1", u8"1路", "3", "[]", u8"招呼站", kFar), Visit("r1", u8"1路", "4", "[]", "[]")},
         {}, {}, "1 BV1001 招呼站 招呼站_2\n"},
        {"blanks around and inside names, $ and full-width blanks",
         {Visit("r1", u8"  1路 ", "1", " A ", u8"  体育  中心 "), Visit("r1", u8"1路", "2", "B", u8"$乙\u3000丙")},
         {}, {}, "1 体育_中心 ＄乙_丙\n"},
    });
}

TEST(CptondPlacesTest, SameNamesApartAreTwoStationsWithinFiveHundredMetresOne) {
    // T3 lies near T1 and so shares its plain name; it is written again because T2 comes between
    // them. In the second case the listing for T2 has no name but does have a point, which moves
    // T2 to kFar and makes it _2. T3 and T4 have no usable point and join the first station, so
    // their two visits are written once. In the last case the dropped 1路 is met first and takes
    // the plain name, which leaves _2 for the only station of that name in the output.
    ExpectCases({
        {"临时站 far apart are two stations, near ones one",
         {Visit("r1", u8"1路", "1", "T1", u8"临时站", kHere), Visit("r1", u8"1路", "2", "T2", u8"临时站", kFar),
          Visit("r1", u8"1路", "3", "T3", u8"临时站", kNear), Visit("r1", u8"1路", "4", "E", u8"终点")},
         {}, {}, "1 临时站 临时站_2 临时站 终点\n"},
        {"the listing's point before the record's; (0, 0) and empty shapes are no point",
         {Visit("r1", u8"1路", "1", "T1", u8"临时站", kHere), Visit("r1", u8"1路", "2", "T2", u8"临时站", kHere),
          Visit("r1", u8"1路", "3", "T3", u8"临时站", CTestPoint{0, 0}), Visit("r1", u8"1路", "4", "T4", u8"临时站", std::nullopt),
          Visit("r1", u8"1路", "5", "E", u8"终点")},
         {{"T2", "", kFar}}, {}, "1 临时站 临时站_2 临时站 终点\n"},
        {"the places of a dropped direction count for the clusters",
         {Visit("r1", u8"1路", "1", "T1", u8"临时站", kFar), Visit("r1", u8"1路", "2", "E", u8"终点"),
          Visit("r2", u8"2路", "1", "T2", u8"临时站", kHere), Visit("r2", u8"2路", "2", "E", u8"终点")},
         {}, {{u8"1路", "0"}, {u8"2路", "1"}}, "2 临时站_2 终点\n"},
    });
}

// Points are read from the files' bytes, other shapes through shapelib: a
// layer of one-vertex multipoints places its stops as a layer of points.
TEST(CptondPlacesTest, AShapeOfAnotherTypeIsPlacedAtItsFirstVertex) {
    // T3 has an empty shape, so it goes to the first station of its name, and T4 at kNear belongs
    // there too. The two follow each other and are written once, which is why four records give
    // three stations for both shape types.
    const std::vector<CTestStop> stops = {
        Visit("r1", u8"1路", "1", "T1", u8"临时站", kHere), Visit("r1", u8"1路", "2", "T2", u8"临时站", kFar),
        Visit("r1", u8"1路", "3", "T3", u8"临时站", std::nullopt), Visit("r1", u8"1路", "4", "T4", u8"临时站", kNear)};
    for (const int shapeType : {kTestPointShape, kTestMultiPointShape}) {
        CTestCityFolder folder;
        folder.WriteStops(stops, std::string("UTF-8"), true, shapeType);
        EXPECT_EQ(ConvertCity({folder.Path()}), "1 临时站 临时站_2 临时站\n") << "shape type " << shapeType;
    }
}

TEST(CptondLineNamesTest, RouteNamesLoseTheirRoadMarkerAndSharedNamesTakeTheRouteId) {
    // The name 路 by itself is kept, since removing the marker would leave nothing. When two
    // directions end up with the same name, both take the suffix, giving 7_x_0 and 7_x_1; this
    // differs from stations, where the first keeps the plain name. The two 655 directions of the
    // earlier test need no suffix because their parentheses differ.
    ExpectCases({
        {"路 before the parenthesis, at the end, alone, and names without it",
         {Visit("a", u8"655路(客村--新港西)", "1", "A", u8"甲"), Visit("a", u8"655路(客村--新港西)", "2", "B", u8"乙"),
          Visit("b", u8"B1路（快线）", "1", "A", u8"甲"), Visit("b", u8"B1路（快线）", "2", "B", u8"乙"),
          Visit("c", u8"路", "1", "A", u8"甲"), Visit("c", u8"路", "2", "B", u8"乙"),
          Visit("d", u8"地铁3号线", "1", "A", u8"甲"), Visit("d", u8"地铁3号线", "2", "B", u8"乙"),
          Visit("e", u8"夜1路", "1", "A", u8"甲"), Visit("e", u8"夜1路", "2", "B", u8"乙")},
         {}, {}, "655(客村--新港西) 甲 乙\nB1（快线） 甲 乙\n路 甲 乙\n地铁3号线 甲 乙\n夜1 甲 乙\n"},
        {"shared names take _ and the route_id; no route_cn: the route_id",
         {Visit("x_0", u8"7路", "1", "A", u8"甲"), Visit("x_0", u8"7路", "2", "B", u8"乙"), Visit("x_1", u8"7路", "1", "B", u8"乙"),
          Visit("x_1", u8"7路", "2", "A", u8"甲"), Visit("z9", "", "1", "A", u8"甲"), Visit("z9", "", "2", "B", u8"乙")},
         {}, {}, "7_x_0 甲 乙\n7_x_1 乙 甲\nz9 甲 乙\n"},
    });
}

TEST(CptondEncodingTest, LayersAreDecodedByTheirCpgAndWrittenInTheOutputEncoding) {
    // The names are spelled out as bytes because they must reach the layer in its own encoding,
    // whatever the encoding of the literals here. GBK has the traditional characters as well, so
    // the Big5 name is written without a ?.
    const std::string gbk = "\xCC\xE5\xD3\xFD\xCE\xF7\xC2\xB7";  // 体育西路
    const std::string gbkSecond = "\xD2\xD2";                          // 乙
    const std::string big5 = "\xC5\xE9\xA8\x7C\xA6\xE8\xB8\xF4";  // 體育西路
    const std::string big5Second = "\xA4\x41";                         // 乙
    const struct {
        const char* title;
        // nullopt writes no .cpg at all, which is the case that must fall back to UTF-8.
        std::optional<std::string> cpg;
        std::string name;
        std::string second;
        const char* expected;
    } cases[] = {
        {"a .cpg naming GBK", std::string("GBK\r\n"), gbk, gbkSecond, "1 体育西路 乙\n"},
        {"936, any letter case and blanks", std::string(" cp936 "), gbk, gbkSecond, "1 体育西路 乙\n"},
        {"GB2312 read as GBK", std::string("GB2312"), gbk, gbkSecond, "1 体育西路 乙\n"},
        {"GB18030", std::string("54936"), gbk, gbkSecond, "1 体育西路 乙\n"},
        {"Big5", std::string("BIG5"), big5, big5Second, "1 體育西路 乙\n"},
        {"no .cpg: UTF-8", std::nullopt, u8"体育西路", u8"乙", "1 体育西路 乙\n"},
        {"a character GBK lacks becomes ?", std::string("UTF-8"), u8"体育😀路", u8"乙", "1 体育?路 乙\n"},
    };
    for (const auto& c : cases) {
        CTestCityFolder folder;
        folder.WriteStops({Visit("r1", "1", "1", "A", c.name), Visit("r1", "1", "2", "B", c.second)}, c.cpg);
        EXPECT_EQ(ConvertCity({folder.Path()}), c.expected) << c.title;
    }
}

// Values are taken from the record in place; '#' stands for a NUL byte.
TEST(CptondEncodingTest, AValueEndsAtANulByteAndLosesItsBlanks) {
    // The value is cut at the first NUL and only then trimmed, so the second case loses the blanks
    // before the NUL along with all that follows it. A NUL in front leaves an empty name, and the
    // stop is called by its id A. A blank inside the name is not trimmed but becomes _.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {u8"甲#尾", "1 甲 乙\n"},
        {u8" \t 甲 \t#  尾  ", "1 甲 乙\n"},
        {u8"\t甲 丙\t", "1 甲_丙 乙\n"},
        {u8"#甲", "1 A 乙\n"},
        {u8"甲        ########", "1 甲 乙\n"},
    };
    for (const auto& c : cases) {
        CTestCityFolder folder;
        folder.WriteStops({Visit("r1", "1", "1", "A", c.value), Visit("r1", "1", "2", "B", u8"乙")});
        std::string dbf = folder.ReadBytes("gz_bus_stops.dbf");
        // A real NUL would end the C strings of the table above, so it is put into the finished
        // file, one byte for one byte, which keeps the offsets. The search can resume at the same
        // position because that byte is no longer '#'. The whole file is searched, so no other
        // value or field name here may contain a '#'.
        for (std::size_t hash = dbf.find('#'); hash != std::string::npos; hash = dbf.find('#', hash)) dbf[hash] = '\0';
        folder.WriteBytes("gz_bus_stops.dbf", dbf);
        EXPECT_EQ(ConvertCity({folder.Path()}), c.expected) << c.value;
    }
}

TEST(CptondFoldersTest, BusAndMetroMakeOneFileWithPlacesAndListingsShared) {
    CTestCityFolder bus("gz_bus");
    CTestCityFolder metro("gz_metro");
    // S1 and M1 have different ids but the same name about 220 m apart, so both folders share one
    // station. The route_id b1 occurs in both folders and still gives two separate lines: stops
    // are shared across folders, directions are not.
    bus.WriteStops({Visit("b1", u8"10路", "1", "S1", u8"体育西路", kHere), Visit("b1", u8"10路", "2", "S2", u8"天河城"),
                    Visit("b2", u8"11路", "1", "S2", u8"天河城"), Visit("b2", u8"11路", "2", "[]", u8"临时站", kFar)});
    bus.WriteUnique({{"S2", u8"天河城站", kHere}});
    metro.WriteStops({Visit("m1", u8"地铁1号线", "1", "M1", u8"体育西路", kNear), Visit("m1", u8"地铁1号线", "2", "M2", u8"公园前"),
                      Visit("b1", u8"地铁3号线", "1", "S2", u8"天河城"), Visit("b1", u8"地铁3号线", "2", "[]", u8"临时站")});
    metro.WriteUnique({{"S2", u8"天河城（地铁）", kHere}, {"M2", u8"公园前站", kHere}});
    EXPECT_EQ(ConvertCity({bus.Path(), metro.Path()}),
              "10 体育西路 天河城站\n11 天河城站 临时站\n地铁1号线 体育西路 公园前站\n地铁3号线 天河城站 临时站_2\n");
    // The order of the folders decides ties. S2 is listed in both, and the first folder's listing
    // wins; 临时站 without a suffix goes to the place met first, so _2 moves from the metro line to
    // the bus line.
    EXPECT_EQ(ConvertCity({metro.Path(), bus.Path()}),
              "地铁1号线 体育西路 公园前站\n地铁3号线 天河城（地铁） 临时站\n10 体育西路 天河城（地铁）\n11 天河城（地铁） 临时站_2\n");
}

TEST(CptondSummaryTest, CountsWhatWasWrittenSkippedDroppedAndReplaced) {
    CTestCityFolder folder;
    // r1 gives the one line written, r2 has a single station and is skipped, and r3 counts as not
    // running, not as skipped as well. The two "[]" records are counted although the second has no
    // name either. C at kFar belongs to the dropped r3 but still splits the name 临时站.
    folder.WriteStops({Visit("r1", u8"1路", "1", "A", u8"临时站", kHere), Visit("r1", u8"1路", "2", "[]", u8"乙😀"),
                       Visit("r2", u8"2路", "1", "A", u8"临时站"), Visit("r3", u8"3路", "1", "C", u8"临时站", kFar),
                       Visit("r3", u8"3路", "2", "[]", "")});
    folder.WriteRoutes({{u8"3路", "0"}});
    std::string output;
    const CCptondSummary summary = ImportCptondFolders(
        {folder.Path()}, [](const std::string& utf8, std::string& encoded) { return CTextConverter("UTF-8", "GBK").ConvertStrict(utf8, encoded); },
        output);
    // The import is called directly here, so the line end is the data file's own CR LF. The emoji
    // takes four bytes in UTF-8 but is one character, so it becomes one ? and is counted once.
    EXPECT_EQ(output, "1 临时站 乙?\r\n");
    EXPECT_EQ(summary.directionsWritten, 1);
    EXPECT_EQ(summary.directionsSkipped, 1);
    EXPECT_EQ(summary.directionsNotRunning, 1);
    EXPECT_EQ(summary.stations, 2);
    EXPECT_EQ(summary.namesSplit, 1);
    EXPECT_EQ(summary.charactersReplaced, 1);
    EXPECT_EQ(summary.recordsWithoutStopId, 2);
    EXPECT_EQ(DescribeCptondSummary(summary).TextOnly(),
              "转换完成：线路 1 条，跳过线路 1 条（不到两个站），停运线路 1 条，站点 2 个，按距离分开的同名站名 1 个，"
              "换成“?”的字符 1 个，没有 stop_id 的记录 2 条。");
}

}  // namespace
