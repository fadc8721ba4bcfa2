// The CPTOND import's refusals: each names the folder or file, and the
// record where one applies, and leaves no data file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "import/cptond/cptond_messages.h"
#include "tests/unit/cptond/cptond_test_support.h"

namespace {

// One direction with two differently named stops, which converts to "1 a b". The tests below
// damage or replace one thing in a folder written from it, so that a refusal can only come from
// that change.
std::vector<CTestStop> TwoStops() {
    return {{"r1", "1", "1", "A", "a", CTestPoint{23, 113}}, {"r1", "1", "2", "B", "b", CTestPoint{23, 113}}};
}

const std::vector<std::string> kStopsFields = {"route_id", "route_cn", "sequence", "stop_id", "name_cn"};

TEST(CptondErrorsTest, FoldersWithoutExactlyOneStopsLayerAreRefused) {
    CTestCityFolder empty;
    empty.WriteBytes("readme.txt", "x");
    // A name ending in _stops_unique.dbf does not count as a stops layer, so this folder still has
    // none. The content "x" does not matter, because the folder is refused before a table is read.
    empty.WriteBytes("gz_bus_stops_unique.dbf", "x");
    EXPECT_EQ(ConvertCity({empty.Path()}), "error: 文件夹“" + empty.Path() + "”中没有 *_stops.dbf 文件。");

    CTestCityFolder two;
    two.WriteStops(TwoStops());
    // The second layer is a byte-for-byte copy of a valid one, so the number of layers is the only
    // thing wrong with the folder. The message lists both names, gz before sz.
    two.WriteBytes("sz_bus_stops.dbf", two.ReadBytes("gz_bus_stops.dbf"));
    EXPECT_EQ(ConvertCity({two.Path()}),
              "error: 文件夹“" + two.Path() + "”中有不止一个 *_stops.dbf 文件：gz_bus_stops.dbf, sz_bus_stops.dbf。");

    const std::string missing = empty.Path() + "/none";
    EXPECT_EQ(ConvertCity({missing}), "error: 无法读取文件夹“" + missing + "”：文件夹不存在。");
    const std::string file = empty.File("readme.txt");
    EXPECT_EQ(ConvertCity({file}), "error: “" + file + "”不是文件夹：请给出放着 *_stops.dbf 等图层文件的文件夹。");

    // The second folder is checked as the first is.
    CTestCityFolder good;
    good.WriteStops(TwoStops());
    // The result is the error alone: the first folder's line "1 a b" is not handed out when a
    // later folder is refused.
    EXPECT_EQ(ConvertCity({good.Path(), empty.Path()}), "error: 文件夹“" + empty.Path() + "”中没有 *_stops.dbf 文件。");
}

TEST(CptondErrorsTest, RequiredFieldsMissingAreRefusedInEveryLayerPresent) {
    // Each row leaves out the field it names. The second to fourth rows also have no route_id, and
    // the message still names the other field, so route_id is not a required one. English fields
    // such as stop_en and route_en do not stand in for the Chinese ones.
    const struct {
        const char* suffix;
        std::vector<std::string> fields;
        const char* missing;
    } cases[] = {
        {"_stops", {"route_id", "sequence", "stop_id", "name_cn"}, "route_cn"},
        {"_stops", {"route_cn", "stop_id", "name_cn"}, "sequence"},
        {"_stops", {"route_cn", "sequence", "stop_id"}, "name_cn"},
        {"_stops", {"route_cn", "sequence", "name_cn"}, "stop_id"},
        {"_stops_unique", {"stop_id", "stop_en"}, "stop_cn"},
        {"_stops_unique", {"stop_cn"}, "stop_id"},
        {"_routes", {"route_cn", "loop"}, "status"},
        {"_routes", {"route_en", "status"}, "route_cn"},
    };
    for (const auto& c : cases) {
        CTestCityFolder folder;
        // The other layers are checked beside a valid stops layer; without it the folder would be
        // refused for having none, and the missing field would not be reached.
        if (std::string(c.suffix) != "_stops") folder.WriteStops(TwoStops());
        // The single record holds "1" in each field the row lists, so the table is well formed
        // apart from the field it lacks.
        folder.WriteTable(c.suffix, {c.fields, {std::vector<std::string>(c.fields.size(), "1")}});
        EXPECT_EQ(ConvertCity({folder.Path()}), "error: “" + folder.File(std::string("gz_bus") + c.suffix + ".dbf") +
                                                     "”：缺少必需的字段 " + c.missing + "。")
            << c.suffix << " " << c.missing;
    }
}

TEST(CptondErrorsTest, FieldNamesMatchIgnoringLetterCase) {
    CTestCityFolder folder;
    // There is no route_id field here, so the two records are grouped by their route_cn, and "1"
    // is also the line's name.
    folder.WriteTable("_stops", {{"ROUTE_CN", "Sequence", "STOP_ID", "Name_CN"}, {{"1", "1", "A", "a"}, {"1", "2", "B", "b"}}});
    EXPECT_EQ(ConvertCity({folder.Path()}), "1 a b\n");
}

TEST(CptondErrorsTest, ValuesTheRulesCannotReadNameTheirRecord) {
    // Record numbers in the messages count from 1. In the first and fourth cases record 1 is
    // valid, so the number shows that the faulty record is named and not just the first one.
    const struct {
        const char* title;
        std::vector<std::vector<std::string>> records;
        const char* cpg;
        const char* expected;  // after the file's quoted path
    } cases[] = {
        {"a sequence that is not a number", {{"1", "1", "A", "a"}, {"1", "2a", "B", "b"}}, "UTF-8", " 第 2 条记录：sequence 不是数字：“2a”。"},
        {"an empty sequence", {{"1", "", "A", "a"}}, "UTF-8", " 第 1 条记录：sequence 不是数字：“”。"},
        {"a negative sequence", {{"1", "-1", "A", "a"}}, "UTF-8", " 第 1 条记录：sequence 不是数字：“-1”。"},
        {"bytes that are not UTF-8", {{"1", "1", "A", "a"}, {"1", "2", "B", "\xFF"}}, "UTF-8",
         " 第 2 条记录：字段 name_cn 的内容不是有效的 UTF-8 文本。"},
        {"a GBK lead byte without its trail byte", {{"1", "1", "A", "\xD2"}}, "GBK",
         " 第 1 条记录：字段 name_cn 的内容不是有效的 GBK 文本。"},
        {"a code page the rules do not name", {{"1", "1", "A", "a"}}, "KOI8-R", "：不认识的编码“KOI8-R”。"},
    };
    for (const auto& c : cases) {
        CTestCityFolder folder;
        folder.WriteTable("_stops", {{"route_cn", "sequence", "stop_id", "name_cn"}, c.records});
        // The .cpg decides how the bytes are checked: 0xFF is refused as UTF-8, and a lone 0xD2 is
        // refused as GBK because the value ends before its second byte.
        folder.WriteBytes("gz_bus_stops.cpg", c.cpg);
        // An unknown encoding is a fault of the .cpg, so that message names the .cpg and no
        // record; the other cases name the .dbf.
        const std::string file = std::string(c.cpg) == "KOI8-R" ? "gz_bus_stops.cpg" : "gz_bus_stops.dbf";
        EXPECT_EQ(ConvertCity({folder.Path()}), "error: “" + folder.File(file) + "”" + c.expected) << c.title;
    }
}

// The middle record's sequence "oops" would be refused if it were read. The record has neither an
// id ("[]" means none) nor a name, so it is left out before that. The bytes 0xFF and 0xFE are not
// valid UTF-8, but they stand in name_en, which the rules do not read.
TEST(CptondErrorsTest, OnlyTheFieldsTheRulesReadMustDecodeAndRecordsWithoutIdOrNameAreLeftOut) {
    CTestCityFolder folder;
    folder.WriteTable("_stops", {{"route_cn", "sequence", "stop_id", "name_cn", "name_en"},
                                 {{"1", "1", "A", "a", "\xFF"}, {"1", "oops", "[]", "", "x"}, {"1", "2", "B", "b", "\xFE"}}});
    EXPECT_EQ(ConvertCity({folder.Path()}), "1 a b\n");
}

TEST(CptondErrorsTest, FilesThatAreNotDbaseOrShapeFilesOrAreCutShortAreRefused) {
    CTestCityFolder garbage;
    garbage.WriteBytes("gz_bus_stops.dbf", "this is not a table");
    EXPECT_EQ(ConvertCity({garbage.Path()}),
              "error: “" + garbage.File("gz_bus_stops.dbf") + "”：不是 dBase 文件，或者文件不完整。");

    CTestCityFolder cut;
    cut.WriteStops(TwoStops());
    const std::string dbf = cut.ReadBytes("gz_bus_stops.dbf");
    // The header still announces two records while the end of the second is gone. Record 1 can be
    // read, so the refusal names record 2.
    cut.WriteBytes("gz_bus_stops.dbf", dbf.substr(0, dbf.size() - 20));
    EXPECT_EQ(ConvertCity({cut.Path()}),
              "error: “" + cut.File("gz_bus_stops.dbf") + "” 第 2 条记录：文件不完整，读不到这条记录。");

    CTestCityFolder cutShape;
    cutShape.WriteStops(TwoStops());
    const std::string shp = cutShape.ReadBytes("gz_bus_stops.shp");
    // The .shx still points at the whole second shape, but the .shp now ends inside it. The table
    // itself is complete, so the message names the .shp.
    cutShape.WriteBytes("gz_bus_stops.shp", shp.substr(0, shp.size() - 10));
    EXPECT_EQ(ConvertCity({cutShape.Path()}),
              "error: “" + cutShape.File("gz_bus_stops.shp") + "” 第 2 条记录：文件不完整，读不到这条记录。");

    CTestCityFolder noIndex;
    noIndex.WriteStops(TwoStops());
    // The missing .shx is reported under the name of the .shp, the file that cannot be used
    // without it.
    std::remove(noIndex.File("gz_bus_stops.shx").c_str());
    EXPECT_EQ(ConvertCity({noIndex.Path()}), "error: “" + noIndex.File("gz_bus_stops.shp") +
                                                 "”：不是 shape 文件，或者文件不完整，或者缺少同名的 .shx 文件。");
}

// A header that claims more records than the file holds is refused at the
// first record it cannot hold, however large the claim.
TEST(CptondErrorsTest, ARecordCountBeyondTheFileIsRefusedAtTheFirstMissingRecord) {
    // The count is a little-endian 32-bit number, so these claim 3, 2,147,483,648 and
    // 4,294,967,295 records. The last two would be negative in a signed 32-bit integer, yet they
    // must be refused at record 3 like the first. The explicit length 4 keeps the NUL bytes, which
    // would otherwise end the string.
    for (const std::string& count : {std::string("\x03\0\0\0", 4), std::string("\0\0\0\x80", 4),
                                    std::string("\xff\xff\xff\xff", 4)}) {
        CTestCityFolder folder;
        folder.WriteStops(TwoStops());
        std::string dbf = folder.ReadBytes("gz_bus_stops.dbf");
        // Bytes 4 to 7 of a dBase header hold the record count. Replacing four bytes with four
        // leaves the rest of the table in place.
        dbf.replace(4, 4, count);
        folder.WriteBytes("gz_bus_stops.dbf", dbf);
        EXPECT_EQ(ConvertCity({folder.Path()}),
                  "error: “" + folder.File("gz_bus_stops.dbf") + "” 第 3 条记录：文件不完整，读不到这条记录。");
    }
}

// shapelib reads a shape file's header without checking it; one that is
// not a shape file's is refused, so that no point is silently dropped.
TEST(CptondErrorsTest, ShapeFilesWithAWrongHeaderAreRefused) {
    // The offsets are those of the 100-byte header that .shp and .shx share. 0x0b at offset 3
    // turns the file code 9994 into 9995, e9 03 makes the version 1001 instead of 1000, and 2 is
    // not a shape type. The length at offset 24 is big-endian and counts 16-bit words: 0x31 is 49
    // words or 98 bytes, two fewer than the header itself.
    const struct {
        const char* what;
        const char* file;
        std::size_t offset;
        std::string bytes;  // written over the valid file; empty: the file becomes 1,000 zero bytes
    } cases[] = {
        {"a .shp of zero bytes beside a valid .shx", "gz_bus_stops.shp", 0, ""},
        {"a .shx of zero bytes", "gz_bus_stops.shx", 0, ""},
        {"the file code", "gz_bus_stops.shp", 3, "\x0b"},
        {"the version", "gz_bus_stops.shp", 28, std::string("\xe9\x03\0\0", 4)},
        {"the shape type", "gz_bus_stops.shp", 32, std::string("\x02\0\0\0", 4)},
        {"a length shorter than the header", "gz_bus_stops.shx", 24, std::string("\0\0\0\x31", 4)},
    };
    for (const auto& c : cases) {
        CTestCityFolder folder;
        folder.WriteStops(TwoStops());
        std::string bytes = folder.ReadBytes(c.file);
        // An empty string marks the cases that replace the whole file; their offset is not used.
        // The 1,000 zero bytes are longer than the header, so the file is refused for what it
        // contains and not for being too short.
        if (c.bytes.empty()) {
            bytes.assign(1000, '\0');
        } else {
            bytes.replace(c.offset, c.bytes.size(), c.bytes);
        }
        folder.WriteBytes(c.file, bytes);
        EXPECT_EQ(ConvertCity({folder.Path()}), "error: “" + folder.File(c.file) +
                                                     "”：不是 shape 文件，或者文件不完整，或者缺少同名的 .shx 文件。")
            << c.what;
    }
}

#ifndef _WIN32
// Opening a FIFO would wait for a writer forever; each file a layer is read
// from is refused by name when it is not a regular file.
TEST(CptondErrorsTest, AFifoInPlaceOfALayersFileIsRefusedByName) {
    // The list covers the tables and encoding files as well as both shape files of the stops
    // layer. All three layers are written first, so the file under test is the only one out of
    // order.
    for (const char* name : {"gz_bus_stops.dbf", "gz_bus_stops.shp", "gz_bus_stops.shx", "gz_bus_stops.cpg",
                             "gz_bus_routes.dbf", "gz_bus_routes.cpg", "gz_bus_stops_unique.dbf"}) {
        CTestCityFolder folder;
        folder.WriteStops(TwoStops());
        folder.WriteRoutes({{"1", "1"}});
        folder.WriteUnique({{"A", "a", CTestPoint{23, 113}}});
        // mkfifo fails if the path exists, so the regular file has to go first.
        std::remove(folder.File(name).c_str());
        ASSERT_EQ(mkfifo(folder.File(name).c_str(), 0600), 0) << name;
        EXPECT_EQ(ConvertCity({folder.Path()}),
                  "error: “" + folder.File(name) + "”：不是普通的文件（而是管道、设备等），不能作为图层读取。")
            << name;
    }
}
#endif

TEST(CptondErrorsTest, ALayerWithoutShapesHasNoCoordinates) {
    CTestCityFolder folder;
    // The last argument leaves out the shapes. A and B are both named "t" and lie one degree of
    // latitude apart, about 111 km, so with their points they would become t and t_2. Without
    // points they are one station, and its two visits in a row are written once.
    folder.WriteStops({{"r1", "1", "1", "A", "t", CTestPoint{23, 113}}, {"r1", "1", "2", "B", "t", CTestPoint{24, 113}},
                       {"r1", "1", "3", "C", "e", CTestPoint{23, 113}}},
                      std::string("UTF-8"), false);
    EXPECT_EQ(ConvertCity({folder.Path()}), "1 t e\n");
}

}  // namespace
