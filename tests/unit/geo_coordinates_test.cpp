// The coordinates file: which features give a station its location, the
// files that cannot be used (hostile ones included) and their reasons, the
// file's place beside the data file, the written file read back, and the
// stations a route holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "framework/encoding/gb18030_encoder.h"
#include "geo/coordinates_file.h"
#include "geo/coordinates_text.h"
#include "geo/coordinates_writer.h"
#include "geo/station_locations.h"
#include "route/route_table.h"
#include "tests/unit/test_support.h"

namespace {

// The output is cleared first because the encoder appends: a string reused for a second name would
// otherwise still hold the first. Names therefore reach the reader's map as GB18030 bytes, which
// is why the tests look stations up by byte escapes.
bool ToGb18030(const std::string& utf8, std::string& data) {
    CGb18030Encoder encoder;
    data.clear();
    return encoder.AppendUtf8(utf8, data);
}

CCoordinatesText Read(const std::string& bytes) { return ReadCoordinatesText(bytes, ToGb18030); }

// Name and coordinates are pasted in as raw JSON, unescaped, so the caller brings the quotes. That
// lets a case pass "\"A\"" for a text, "7" for a number used as a name, or "[NaN,23.1]" for a
// value JSON doesn't have. The featureType argument likewise needs its own quotes, while
// geometryType gets them here.
std::string Feature(const std::string& name, const std::string& coordinates, const std::string& geometryType = "Point",
                    const std::string& featureType = "\"Feature\"") {
    return "{\"type\":" + featureType + ",\"geometry\":{\"type\":\"" + geometryType + "\",\"coordinates\":" +
           coordinates + "},\"properties\":{\"name\":" + name + "}}";
}

std::string Collection(const std::string& features) {
    return "{\"type\":\"FeatureCollection\",\"features\":[" + features + "]}";
}

// Nested(2) is "[[]]": well formed at any depth, so a refusal can only come from the depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct UnusableCase {
    const char* what;
    std::string bytes;
    const char* reason;  // GBK at run time, like the program's texts
};

// Two kinds of refusal are told apart: text that is not JSON, whose reason names the line, and
// good JSON of the wrong shape, whose reason names none.
TEST(CoordinatesTextTest, FileThatCannotBeUsedSaysWhy) {
    const std::string point = Feature("\"A\"", "[113.3,23.1]");
    const UnusableCase cases[] = {
        {"empty", "", "第 1 行不是有效的 JSON"},
        {"not JSON", "name,lat,lon\n", "第 1 行不是有效的 JSON"},
        {"NaN", Collection(Feature("\"A\"", "[NaN,23.1]")), "第 1 行不是有效的 JSON"},
        {"Infinity", Collection(Feature("\"A\"", "[Infinity,23.1]")), "第 1 行不是有效的 JSON"},
        {"beyond a double", Collection(Feature("\"A\"", "[1e400,23.1]")), "第 1 行不是有效的 JSON"},
        {"unpaired surrogate", Collection(Feature("\"\\ud800\"", "[113.3,23.1]")), "第 1 行不是有效的 JSON"},
        {"malformed UTF-8", Collection(Feature("\"\xff\"", "[113.3,23.1]")), "第 1 行不是有效的 JSON"},
        {"a comment", "{\"type\":\"FeatureCollection\",\n/* x */\"features\":[]}", "第 2 行不是有效的 JSON"},
        {"trailing comma", Collection(point + ","), "第 1 行不是有效的 JSON"},
        {"text after the value", Collection(point) + " []", "第 1 行不是有效的 JSON"},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" + Collection(point), "第 1 行不是有效的 JSON"},
        {"cut short", Collection(point).substr(0, 30), "第 1 行不是有效的 JSON"},
        {"deep nesting", "{\"type\":\"FeatureCollection\",\"features\":[],\"x\":" + Nested(100000) + "}",
         "数组和对象嵌套超过 256 层"},
        {"an array", "[" + point + "]", "不是 GeoJSON 的 FeatureCollection"},
        {"a Feature", point, "不是 GeoJSON 的 FeatureCollection"},
        {"no features", "{\"type\":\"FeatureCollection\"}", "不是 GeoJSON 的 FeatureCollection"},
        {"features not an array", "{\"type\":\"FeatureCollection\",\"features\":{}}",
         "不是 GeoJSON 的 FeatureCollection"},
        {"no type", "{\"features\":[" + point + "]}", "不是 GeoJSON 的 FeatureCollection"},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CCoordinatesText text = Read(c.bytes);
        EXPECT_FALSE(text.usable);
        EXPECT_EQ(text.reason, c.reason);
        // With the trailing comma, station A is complete before the error comes. It must still not
        // be given out: an unusable file yields no locations, not those read so far.
        EXPECT_TRUE(text.locationOfName.empty());
    }
}

// The counterpart of the refusals above: size alone, or depth below the limit, must not make a
// file unusable.
TEST(CoordinatesTextTest, HugeButWellFormedValuesAreRead) {
    // A long string and a deep value where nothing is read pass by.
    const std::string longName(8 << 20, 'x');
    // "type" stands last, so the reader can't reject the file for lacking it until the whole
    // object is read. One byte-order mark is accepted where two are refused, and 200 arrays inside
    // the outer object stay under the limit of 256.
    const std::string bytes = "\xEF\xBB\xBF{\"features\":[" + Feature("\"" + longName + "\"", "[1,2]") + "," +
                              Feature("\"B\"", "[3,4]") + "],\"bbox\":" + Nested(200) +
                              ",\"type\":\"FeatureCollection\"}";
    const CCoordinatesText text = Read(bytes);
    ASSERT_TRUE(text.usable) << text.reason.Bytes();
    EXPECT_EQ(text.locationOfName.size(), 2u);
    EXPECT_EQ(text.locationOfName.at("B").latitude, 4);
}

// One feature, put alone into a collection, and whether it locates station A.
struct FeatureCase {
    const char* what;
    std::string feature;
    bool gives;  // whether "A" gets (23.5, 113.25)
};

TEST(CoordinatesTextTest, OnlyPointFeaturesWithNameAndRangeGiveLocations) {
    // Coordinates are longitude first, so [113.25,23.5] is latitude 23.5. Both numbers are exact
    // in binary, which lets the test compare doubles with EXPECT_EQ, and 11325e-2 must give the
    // very same 113.25. In the repeated-member case the earlier values, B and [0,0], would show if
    // the first one counted.
    const FeatureCase cases[] = {
        {"a point", Feature("\"A\"", "[113.25,23.5]"), true},
        {"integers and exponents", Feature("\"A\"", "[11325e-2,23.5E0]"), true},
        {"members in any order, others ignored",
         "{\"properties\":{\"ref\":[1],\"name\":\"A\"},\"id\":7,\"geometry\":{\"coordinates\":[113.25,23.5],"
         "\"type\":\"Point\",\"crs\":null},\"type\":\"Feature\"}",
         true},
        {"a member given twice counts last",
         "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[0,0],\"coordinates\":[113.25,23.5]},"
         "\"properties\":{\"name\":\"B\",\"name\":\"A\"}}",
         true},
        {"a line", Feature("\"A\"", "[[113.25,23.5],[113,23]]", "LineString"), false},
        {"three numbers", Feature("\"A\"", "[113.25,23.5,10]"), false},
        {"one number", Feature("\"A\"", "[113.25]"), false},
        {"a string coordinate", Feature("\"A\"", "[\"113.25\",23.5]"), false},
        {"null geometry", "{\"type\":\"Feature\",\"geometry\":null,\"properties\":{\"name\":\"A\"}}", false},
        {"longitude out of range", Feature("\"A\"", "[180.5,23.5]"), false},
        {"latitude out of range", Feature("\"A\"", "[113.25,-90.01]"), false},
        {"a number for a name", Feature("7", "[113.25,23.5]"), false},
        {"no properties", "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[113.25,23.5]}}",
         false},
        {"not a Feature", Feature("\"A\"", "[113.25,23.5]", "Point", "\"feature\""), false},
        {"a feature as a string", "\"A\"", false},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CCoordinatesText text = Read(Collection(c.feature));
        // A feature that gives no location is passed over; it does not spoil the file, unlike bad
        // JSON.
        ASSERT_TRUE(text.usable) << text.reason.Bytes();
        const auto found = text.locationOfName.find("A");
        // Presence is asserted before the iterator is used, so a missing A stops the test here
        // instead of dereferencing end().
        ASSERT_EQ(found != text.locationOfName.end(), c.gives);
        if (c.gives) {
            EXPECT_EQ(found->second.latitude, 23.5);
            EXPECT_EQ(found->second.longitude, 113.25);
        }
    }
}

// Four features give two names. The first 站 has three numbers, so it locates nothing and does not
// use up the name; the second gives longitude 4; the third, the same character written as a JSON
// escape, comes too late to replace it. The last one sits on the limits -180 and -90, which are
// within range.
TEST(CoordinatesTextTest, FirstLocatedFeatureOfANameCountsAndNamesBecomeTheDatasText) {
    // Names are UTF-8 (u8, as the program's own literals are GBK); 站 is D5BE in GBK; U+1F68C has a four-byte GB18030 form.
    const CCoordinatesText text = Read(Collection(Feature(u8"\"站\"", "[1,2,3]") + "," + Feature(u8"\"站\"", "[4,5]") +
                                                  "," + Feature("\"\\u7ad9\"", "[6,7]") + "," +
                                                  Feature("\"\xF0\x9F\x9A\x8C\"", "[-180,-90]")));
    ASSERT_TRUE(text.usable);
    ASSERT_EQ(text.locationOfName.size(), 2u);
    EXPECT_EQ(text.locationOfName.at("\xD5\xBE").longitude, 4);
    EXPECT_EQ(text.locationOfName.at("\x95\x30\x8C\x36").latitude, -90);
}

// Only a dot in the last part of the path, and not at its start, begins an extension: the one in
// "v1.2" belongs to a folder and the one in ".bus" to the name. Only the last extension goes, so
// "bus.tar.txt" keeps ".tar".
TEST(CoordinatesFileTest, PathBesideTheDataFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"bus.txt", "bus.geojson"},
        {"bus", "bus.geojson"},
        {"/data/v1.2/bus", "/data/v1.2/bus.geojson"},
        {"C:\\data.d\\bus.tar.txt", "C:\\data.d\\bus.tar.geojson"},
        {".bus", ".bus.geojson"},
        {"bus.", "bus.geojson"},
    };
    for (const auto& [data, coordinates] : cases) EXPECT_EQ(CoordinatesPathFor(data), coordinates) << data;
}

TEST(CoordinatesFileTest, AbsentMissingUnreadableAndTooLarge) {
    const std::string path = UniqueTempPath("kelvaro_coordinates") + ".geojson";
    // The same missing path is tried twice. With false as the last argument it is merely absent;
    // with true it is unusable and carries a reason.
    EXPECT_EQ(ReadCoordinatesFile(path, 100, false).state, CCoordinatesFile::State::absent);
    const CCoordinatesFile named = ReadCoordinatesFile(path, 100, true);
    EXPECT_EQ(named.state, CCoordinatesFile::State::unusable);
    EXPECT_EQ(named.reason, "文件不存在");

    const std::string small = Collection(Feature("\"A\"", "[1,2]"));
    // Blanks after the JSON value are allowed, so padding brings the file to exactly the limit
    // without changing its meaning. The unnamed stream closes at the end of the statement, so the
    // bytes are on disk before the next read.
    std::ofstream(path, std::ios::binary) << small << std::string(CoordinatesSizeLimit(0) - small.size(), ' ');
    EXPECT_EQ(ReadCoordinatesFile(path, 0, false).state, CCoordinatesFile::State::usable);
    // One byte past the limit is enough for a refusal.
    std::ofstream(path, std::ios::binary | std::ios::app) << ' ';
    const CCoordinatesFile tooLarge = ReadCoordinatesFile(path, 0, false);
    EXPECT_EQ(tooLarge.state, CCoordinatesFile::State::unusable);
    EXPECT_NE(tooLarge.reason.View().find("文件大于"), std::string_view::npos);
    // The file just refused passes with 1 in place of 0: the limit grows with the second argument.
    EXPECT_EQ(ReadCoordinatesFile(path, 1, false).state, CCoordinatesFile::State::usable);
    std::remove(path.c_str());

    EXPECT_EQ(FormatCoordinatesMessage("b.geojson", "文件不存在"), "无法使用坐标文件“b.geojson”：文件不存在。");
}

// A feed imported in the window keeps its coordinates file's bytes and
// reads them as the file beside a saved data file would be read.
TEST(CoordinatesFileTest, BytesInMemoryReadAsTheFile) {
    // No encoder is passed in here, yet the UTF-8 name must come out under its GB18030 bytes, as
    // the lookup below expects.
    const CCoordinatesFile usable = ReadCoordinatesBytes(CoordinatesFileText({{u8"火车站", {23.1234564999, 113.2645676}}}));
    ASSERT_EQ(usable.state, CCoordinatesFile::State::usable) << usable.reason.Bytes();
    EXPECT_EQ(usable.locationOfName.at("\xBB\xF0\xB3\xB5\xD5\xBE").latitude, 23.123456);
    const CCoordinatesFile broken = ReadCoordinatesBytes("{\"type\":\"FeatureCollection\",\n\"features\":[NaN]}");
    EXPECT_EQ(broken.state, CCoordinatesFile::State::unusable);
    EXPECT_EQ(broken.reason, Read("{\"type\":\"FeatureCollection\",\n\"features\":[NaN]}").reason);
    // Two empty reasons would also be equal, so the comparison above needs this check.
    EXPECT_FALSE(broken.reason.IsEmpty());
}

// Rounding must not push a station out of range: -179.9999996 is written as -180 and still reads
// back. The second name checks that quotes and backslashes are escaped, the third a character
// outside the basic plane.
TEST(CoordinatesWriterTest, WrittenFileReadsBackToSixDecimals) {
    const std::vector<CNamedLocation> stations = {
        {u8"火车站", {23.1234564999, 113.2645676}},
        {"say \"hi\"\\", {-0.0000004, -179.9999996}},
        {"\xF0\x9F\x9A\x8C", {90, 180}},
    };
    const std::string text = CoordinatesFileText(stations);
    EXPECT_NE(text.find("[113.264568,23.123456]"), std::string::npos) << text;
    const CCoordinatesText read = Read(text);
    ASSERT_TRUE(read.usable) << read.reason.Bytes();
    ASSERT_EQ(read.locationOfName.size(), 3u);
    EXPECT_EQ(read.locationOfName.at("\xBB\xF0\xB3\xB5\xD5\xBE").latitude, 23.123456);
    EXPECT_EQ(read.locationOfName.at("say \"hi\"\\").longitude, -180.0);
    EXPECT_EQ(read.locationOfName.at("\x95\x30\x8C\x36").longitude, 180.0);
    // No stations still make a complete collection, not an empty file, which the reader would
    // refuse as bad JSON.
    EXPECT_EQ(CoordinatesFileText({}), "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

TEST(StationLocationsTest, OnlyStationsOfRoutesCount) {
    CRouteTable table;
    AddRoute(table, "1", {"A", "B"});
    AddRoute(table, "2", {"B", "C"});
    // D is on no route, and "1" is a route's name rather than a station's, so nothing is left and
    // the locations are off.
    const CStationLocations none(table, {{"D", {1, 2}}, {"1", {1, 2}}});
    EXPECT_FALSE(none.IsOn());
    const CStationLocations some(table, {{"D", {1, 2}}, {"C", {3, 4}}});
    EXPECT_TRUE(some.IsOn());
    EXPECT_EQ(some.Count(), 1u);
    ASSERT_NE(some.Find("C"), nullptr);
    EXPECT_EQ(some.Find("C")->longitude, 4);
    // A station on a route but without a location gives null, so callers must check before using
    // the result.
    EXPECT_EQ(some.Find("A"), nullptr);
}

}  // namespace
