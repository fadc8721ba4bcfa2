// The files the OSM importer reads and those it refuses: every form of one
// small town converts alike, and each kind of bad file gives its one error,
// wherever in the file the fault lies.
#include <gtest/gtest.h>

#include <string>

#include "import/osm/osm_error.h"
#include "import/osm/osm_messages.h"
#include "import/osm/osm_reader.h"
#include "import/osm/osm_xml_coordinates.h"
#include "tests/unit/osm_pbf_writer.h"
#include "tests/unit/osm_test_support.h"

namespace {

// Files of a small town, texts built in place and PBF blocks put together by helpers go through
// the importer, and the tests compare either the converted lines or the COsmError thrown. KeepUtf8
// is the encoder handed to the importer; it passes text on unchanged, so expected output can be
// written as UTF-8. RefusalOf and ConvertedOrError turn the exception into a plain value, which
// lets tables of cases run in a loop. The last tests cover the coordinate check, the cause of a
// failed open and the wording of messages.
bool KeepUtf8(const std::string& utf8, std::string& encoded) {
    encoded = utf8;
    return true;
}

// The error's kind and line, or -1 when the bytes convert.
struct Refusal {
    int kind = -1;
    // Stays 0 when the error names no line, as in most of the cases below.
    long line = 0;
};

// The output is dropped, since callers look at acceptance or refusal alone. An exception of
// another type is not caught and fails the test.
Refusal RefusalOf(const std::string& bytes) {
    std::string output;
    try {
        ImportOsmData(bytes, DefaultOsmImportOptions(), KeepUtf8, output);
    } catch (const COsmError& error) {
        return {error.m_kind, error.m_line};
    }
    return {};
}

class OsmFileTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
};

TEST_F(OsmFileTest, PbfXmlGzipAndBzip2OfOneTownGiveOneFile) {
    std::string expected;
    // The plain XML gives the reference text that the PBF and the two compressed forms must match
    // byte for byte.
    const COsmImportSummary summary =
        ImportOsmFile(OsmFixturePath("small_town.osm"), DefaultOsmImportOptions(), KeepUtf8, expected);
    // A fixed count of routes keeps the comparison below from passing on four equally empty
    // results.
    EXPECT_EQ(summary.routesWritten, 3);
    for (const char* name : {"small_town.osm.pbf", "small_town.osm.gz", "small_town.osm.bz2"}) {
        std::string output;
        ImportOsmFile(OsmFixturePath(name), DefaultOsmImportOptions(), KeepUtf8, output);
        EXPECT_EQ(output, expected) << name;
    }
}

TEST_F(OsmFileTest, BytesThatAreNoWholeOsmFileAreRefused) {
    const std::string xml = ReadFileBytes(OsmFixturePath("small_town.osm"));
    const std::string pbf = ReadFileBytes(OsmFixturePath("small_town.osm.pbf"));
    const std::string gz = ReadFileBytes(OsmFixturePath("small_town.osm.gz"));
    const std::string bz2 = ReadFileBytes(OsmFixturePath("small_town.osm.bz2"));
    // An empty read would turn the cut PBF cases below into the case of the empty file.
    ASSERT_FALSE(pbf.empty());
    // This node is valid by itself, so a refusal of the texts built around it comes from their
    // root element.
    const std::string node = "<node id=\"1\" lat=\"1\" lon=\"2\"/>";
    const struct {
        const char* what;
        std::string bytes;
        COsmError::Kind kind;
        long line;
    } cases[] = {
        {"an empty file", "", COsmError::emptyFile, 0},
        {"gzip of nothing", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20),
         COsmError::emptyFile, 0},
        {"text", "route,stop\n1,A\n", COsmError::notOsmData, 0},
        {"blanks only", " \r\n\t", COsmError::notOsmData, 0},
        {"XML of another kind", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"/>", COsmError::notOsmData, 0},
        {"OSM XML without a version", "<osm>" + node + "</osm>", COsmError::notOsmData, 0},
        {"a change file", "<osmChange version=\"0.6\"><create>" + node + "</create></osmChange>",
         COsmError::changeFile, 0},
        {"malformed XML", "<osm version=\"0.6\">\n<node id=\"1\" lat=\"1\" lon=\"2\">\n</way>\n</osm>",
         COsmError::malformedXml, 3},
        {"an unknown element", "<osm version=\"0.6\">\n<node id=\"1\"><nd ref=\"2\"/></node>\n</osm>",
         COsmError::malformedXml, 0},
        {"XML cut short", xml.substr(0, xml.size() / 2), COsmError::cutShort, 0},
        {"XML without its last line", xml.substr(0, xml.rfind("</osm>")), COsmError::cutShort, 0},
        {"PBF cut short", pbf.substr(0, pbf.size() - 40), COsmError::cutShort, 0},
        {"PBF cut inside its header", pbf.substr(0, 20), COsmError::cutShort, 0},
        {"PBF with a damaged block", pbf.substr(0, pbf.size() - 40) + std::string(40, '\x55'), COsmError::damaged, 0},
        {"gzip cut short", gz.substr(0, gz.size() / 2), COsmError::cutShort, 0},
        {"bzip2 cut short", bz2.substr(0, bz2.size() / 2), COsmError::cutShort, 0},
        {"a latitude that is not a number", "<osm version=\"0.6\"><node id=\"1\" lat=\"north\" lon=\"2\"/></osm>",
         COsmError::badCoordinate, 0},
        {"a longitude with a comma", "<osm version=\"0.6\"><node id=\"1\" lat=\"1\" lon=\"2,5\"/></osm>",
         COsmError::badCoordinate, 0},
        // The library's parsing would overflow and give 0, a place on the map.
        {"a latitude of 1e99", "<osm version=\"0.6\"><node id=\"1\" lat=\"1e99\" lon=\"2\"/></osm>",
         COsmError::badCoordinate, 0},
        {"a longitude of -0.001e300 in an entity",
         "<osm version=\"0.6\"><node id=\"1\" lat=\"1\" lon=\"-0.001&#101;300\"/></osm>", COsmError::badCoordinate, 0},
        {"bounds of 1E99999", "<osm version=\"0.6\"><bounds minlat=\"1\" minlon=\"1E99999\" maxlat=\"2\" maxlon=\"2\"/></osm>",
         COsmError::badCoordinate, 0},
    };
    for (const auto& c : cases) {
        const Refusal refusal = RefusalOf(c.bytes);
        EXPECT_EQ(refusal.kind, c.kind) << c.what;
        EXPECT_EQ(refusal.line, c.line) << c.what;
    }
}

// A town of three stops on one bus route, as PBF.
std::vector<OsmPbfNode> TownNodes() {
    // The order matters: the NUL test below edits B as nodes[1] and C as nodes[2]. Neighbouring
    // stops lie more than a kilometre apart.
    return {{1, 31.2, 121.4, {{"name", "A"}}}, {2, 31.21, 121.41, {{"name", "B"}}}, {3, 31.22, 121.42, {{"name", "C"}}}};
}
std::vector<OsmPbfRelation> TownRoutes() {
    // The members stand in travel order, A to C. The NUL test also overwrites the third tag from
    // OsmBus and expects the change in the route's number, so it depends on the order of those
    // tags.
    return {{10, {{"node", 1, "stop"}, {"node", 2, "stop"}, {"node", 3, "stop"}}, OsmBus("1")}};
}

// Output and error share one string, so two inputs that fail alike also compare equal. A caller
// must first rule out the "error" prefix on the expected side.
std::string ConvertedOrError(const std::string& bytes) {
    std::string output;
    try {
        ImportOsmData(bytes, DefaultOsmImportOptions(), KeepUtf8, output);
    } catch (const COsmError& error) {
        return "error " + std::to_string(error.m_kind);
    }
    return output;
}

// PBF strings are counted, not NUL-ended: a NUL is a bad byte like any
// other (U+FFFD), in a key, a value or a role, and nothing is read past a
// string's end.
TEST_F(OsmFileTest, NulBytesInPbfStringsAreReadAsBadBytes) {
    std::vector<OsmPbfNode> nodes = TownNodes();
    // Explicit lengths keep the NULs inside the strings. The value becomes B, U+FFFD, x, and the
    // key "name" with a NUL after it is a different key, so its value does not replace the stop's
    // name.
    nodes[1].tags = {{"name", std::string("B\0x", 3)}, {std::string("name\0", 5), "not a name"}};
    // A key made of one NUL is just an unknown tag; the stop is still named C.
    nodes[2].tags = {{std::string("\0", 1), std::string("\0\0", 2)}, {"name", "C"}};
    std::vector<OsmPbfRelation> routes = TownRoutes();
    // The relation's own name, a single NUL, does not show in the expected line.
    routes[0].tags.push_back({"name", std::string("\0", 1)});
    // The route's number becomes "1" followed by U+FFFD, which starts the expected line.
    routes[0].tags[2].second = std::string("1\0", 2);
    routes[0].members.push_back({"node", 1, std::string("stop\0", 5)});  // not a stop role
    const OsmTestImport result = ImportOsmText(OsmPbfFile(nodes, routes));
    // EF BF BD is U+FFFD in UTF-8. The line holds the number, the first and last stops in
    // brackets, then the three stops.
    EXPECT_EQ(result.lines, std::vector<std::string>({"1\xEF\xBF\xBD(A--C) A B\xEF\xBF\xBDx C"}));
    // The fourth member is node 1 again with a role that does not match, so the count stays at 3.
    EXPECT_EQ(result.summary.stopMembers, 3);
}

TEST_F(OsmFileTest, PbfCutShortOrEndingInZeroBytesIsRefused) {
    // The first block is the header and the other two hold data; the cases below cut, repeat and
    // reorder them.
    const std::vector<std::string> blocks = OsmPbfBlocks(TownNodes(), TownRoutes());
    const std::string firstTwo = blocks[0] + blocks[1];
    const std::string whole = firstTwo + blocks[2];
    // The untouched blocks must convert, or the refusals below would prove nothing about the
    // change made in each case.
    ASSERT_EQ(RefusalOf(whole).kind, -1);
    // A PBF block is a four-byte length, a BlobHeader and a Blob, so 2 bytes end inside the length
    // and 9 bytes end five bytes into the BlobHeader. Zero bytes that run to the end of the file
    // count as cut short, whether they replace the last block or follow it, and the same holds
    // after a gzip or bzip2 stream. Four zero bytes with real data behind them are damage instead,
    // as is other text after a gzip member.
    const struct {
        const char* what;
        std::string bytes;
        COsmError::Kind kind;
    } cases[] = {
        {"the last block overwritten with zero bytes", firstTwo + std::string(blocks[2].size(), '\0'),
         COsmError::cutShort},
        {"zero bytes after the last block", whole + std::string(1000, '\0'), COsmError::cutShort},
        {"cut inside the last block's length", firstTwo + blocks[2].substr(0, 2), COsmError::cutShort},
        {"cut inside the last BlobHeader", firstTwo + blocks[2].substr(0, 9), COsmError::cutShort},
        {"cut inside the last Blob", whole.substr(0, whole.size() - 1), COsmError::cutShort},
        {"a zero length before other bytes", firstTwo + std::string(4, '\0') + blocks[2], COsmError::damaged},
        {"a data block first", blocks[1] + blocks[2], COsmError::notOsmData},
        {"two header blocks", blocks[0] + whole, COsmError::damaged},
        {"a gzip member cut short", GzipMember(whole).substr(0, 100), COsmError::cutShort},
        {"gzip followed by zero bytes", GzipMember(whole) + std::string(50, '\0'), COsmError::cutShort},
        {"gzip followed by other bytes", GzipMember(whole) + "trailing", COsmError::damaged},
        {"bzip2 followed by zero bytes", Bzip2Stream(whole) + std::string(50, '\0'), COsmError::cutShort},
        {"the second gzip member cut short", GzipMember(firstTwo) + GzipMember(blocks[2]).substr(0, 30),
         COsmError::cutShort},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.bytes).kind, c.kind) << c.what;
}

// What `cat a.gz b.gz`, pbzip2, lbzip2 and bgzip make: every member and
// every stream is read, cut anywhere (here inside a block and a tag).
TEST_F(OsmFileTest, GzipOfManyMembersAndBzip2OfManyStreamsAreReadWhole) {
    const std::string pbf = OsmPbfFile(TownNodes(), TownRoutes());
    const std::string xml = ReadFileBytes(OsmFixturePath("small_town.osm"));
    for (const std::string& plain : {pbf, xml}) {
        // The uncompressed bytes set the expected result, and the next line makes sure that it is
        // not an error text.
        const std::string expected = ConvertedOrError(plain);
        ASSERT_EQ(expected.rfind("error", 0), std::string::npos);
        const std::size_t third = plain.size() / 3;
        // The last part runs to the end and takes the remainder: of 100 bytes the parts get 33, 33
        // and 34.
        const std::string a = plain.substr(0, third), b = plain.substr(third, third), c = plain.substr(2 * third);
        EXPECT_EQ(ConvertedOrError(GzipMember(a) + GzipMember(b) + GzipMember(c)), expected);
        // An empty member in the middle yields no bytes but must not be taken for the end of the
        // data.
        EXPECT_EQ(ConvertedOrError(GzipMember(a) + GzipMember("") + GzipMember(b + c)), expected);
        EXPECT_EQ(ConvertedOrError(Bzip2Stream(a) + Bzip2Stream(b) + Bzip2Stream(c)), expected);
    }
}

TEST_F(OsmFileTest, WellFormedFilesWithoutRoutesGiveAnEmptyFile) {
    // The inputs are a root element closed at once, a byte order mark and blanks before the root,
    // and a map with bounds and a node but no relation. Each must pass without a COsmError, which
    // RefusalOf shows as -1.
    for (const std::string file : {"<osm version=\"0.6\"/>", "\xEF\xBB\xBF  <osm version=\"0.6\"></osm>",
                                   "<osm version=\"0.6\"><bounds minlat=\"1\" minlon=\"1\" maxlat=\"2\" maxlon=\"2\"/>"
                                   "<node id=\"1\" lat=\"1\" lon=\"2\"/></osm>"}) {
        EXPECT_EQ(RefusalOf(file).kind, -1) << file;
    }
}

TEST(OsmCoordinateTest, OnlyNumbersThatTheLibraryCannotHoldAreBeyondReach) {
    // The border is a magnitude of 1000, whatever the spelling: 0.001e6 and 1000e0 are exactly
    // 1000, and 00012.5e2 is 1250, so leading zeros must not count as digits.
    for (const char* beyond : {"1e99", "1e3", "-1E300", "0.001e6", "1000e0", "00012.5e2", "1e999999"}) {
        EXPECT_TRUE(IsCoordinateBeyondReach(beyond)) << beyond;
    }
    // 0.0999e4 is 999 and stays below the border, and zero stays zero under any exponent. "1e" and
    // "x1e99" are not whole numbers, so this check leaves them alone. -91.5 is no latitude, but
    // the library can hold it.
    for (const char* within : {"1", "999e0", "0.0999e4", "-91.5e0", "1e-99", "0e99", ".0e99", "1e", "x1e99", "1e2"}) {
        EXPECT_FALSE(IsCoordinateBeyondReach(within)) << within;
    }
}

TEST_F(OsmFileTest, CoordinatesWithExponentsWithinReachAreRead) {
    // 3.12e1 and 1214e-1 read as 31.2 and 121.4, and 0.313e2 as 31.3. 95e0 is within reach and so
    // does not refuse the file, although it is no latitude. With an empty route number the line is
    // named after the relation, relation_7.
    const std::string file = OsmXml(OsmNode(1, "3.12e1", "1214e-1", {{"name", "A"}}) +
                                    OsmNode(2, "0.313e2", "121.4", {{"name", "A"}}) +
                                    OsmNode(3, "95e0", "121.4", {{"name", "B"}}) +
                                    OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "stop"}, {"node", 3, "stop"}},
                                                OsmBus("")));
    // A is two stations (1 and 2 lie 11 km apart); B, beyond 90°, has no location.
    EXPECT_EQ(ImportOsmText(file).lines, std::vector<std::string>({"relation_7 A A_2 B"}));
}

// The import must throw: FAIL is reached when it returns normally. The error carries the kind for
// the importer and, in m_cause, the file exception's reason.
TEST_F(OsmFileTest, AFileThatCannotBeOpenedSaysWhy) {
    std::string output;
    try {
        ImportOsmFile(OsmFixturePath("no_such_town.osm"), DefaultOsmImportOptions(), KeepUtf8, output);
        FAIL() << "converted a file that is not there";
    } catch (const COsmError& error) {
        EXPECT_EQ(error.m_kind, COsmError::fileUnreadable);
        EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    }
}

TEST(OsmMessageTest, EachRefusalIsOneSentenceNamingThePath) {
    // Each text is what stands around the path, so the closing quotation mark follows the opening
    // words directly. A line number above 0 adds the line, here 3, and a detail follows in
    // brackets. The byte FF in the last detail comes out as a question mark.
    const struct {
        COsmError error;
        std::string text;
    } cases[] = {
        {COsmError(COsmError::emptyFile), std::string(kOsmMsgUnreadable) + "”：" + kOsmMsgEmptyFile + "。"},
        {COsmError(COsmError::malformedXml, "mismatched tag", 3),
         std::string(kOsmMsgUnreadable) + "”：第 3 行：" + kOsmMsgMalformedXml + "（mismatched tag）。"},
        {COsmError(COsmError::damaged, "bad\xFF"), std::string(kOsmMsgUnreadable) + "”：" + kOsmMsgDamaged + "（bad?）。"},
    };
    for (const auto& c : cases) {
        const CImportMessage message = DescribeOsmError("town.osm", c.error);
        EXPECT_EQ(message.TextOnly(), c.text);
        // The three pieces are the words before the path, the path and the words after it. The
        // path stays a piece of its own with its bytes unchanged, which is why TextOnly does not
        // contain it.
        ASSERT_EQ(message.Pieces().size(), 3u);
        EXPECT_EQ(message.Pieces()[1].bytes, "town.osm");
    }
}

}  // namespace
