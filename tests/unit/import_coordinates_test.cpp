// Each importer's coordinates file on its fixture: one feature per located
// station in the data file's order, the mean of the places gathered into
// it (GTFS platforms with their parent station, a CPTOND station met in the
// bus and the metro folder, an OSM stop area's stop and platform), names as
// written (a character GBK lacks as "?").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/encoding/text_converter.h"
#include "import/feed/feed_conversion.h"

namespace {

// Runs the GTFS, CPTOND and OSM importers on their fixtures and compares each coordinates text
// with one built here by Point and Collection. The whole string is compared, so station order, the
// six decimals, separators and line ends all count. Each importer is handed ToGbk as its encoder,
// while the expected names stay in UTF-8. The converter inside ToGbk is built on the first call
// and shared by later ones.
bool ToGbk(const std::string& utf8, std::string& encoded) {
    static const CTextConverter converter("UTF-8", "GBK");
    return converter.ConvertStrict(utf8, encoded);
}

std::string Fixture(const std::string& relative) { return std::string(KELVARO_SOURCE_DIR "/tests/fixtures/") + relative; }

// Longitude comes before latitude, the order GeoJSON sets. Both are passed as text, not numbers,
// so trailing zeros are compared exactly as the case table spells them.
std::string Point(const char* name,  // UTF-8
                   const char* longitude, const char* latitude) {
    return std::string("{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[") + longitude + "," +
           latitude + "]},\"properties\":{\"name\":\"" + name + "\"}}";
}

std::string Collection(std::initializer_list<std::string> features) {
    std::string text = "{\"type\":\"FeatureCollection\",\"features\":[";
    const char* separator = "\n";
    // The first feature follows a plain line break, later ones a comma and a line break, so the
    // last is left without a trailing comma.
    for (const std::string& feature : features) {
        text += separator + feature;
        separator = ",\n";
    }
    return text + "\n]}\n";
}

// convert is a callable so that no importer runs while the table is being built; each runs in the
// loop, under the trace that names it.
struct ImporterCase {
    const char* what;
    std::function<CConversion()> convert;
    std::string expected;
};

TEST(ImportCoordinatesTest, EachImporterWritesItsFixturesMeanLocations) {
    const ImporterCase cases[] = {
        {"GTFS", [] { return ConvertGtfsFeed(Fixture("gtfs/small_town"), ToGbk); },
         Collection({Point(u8"火车站", "121.517000", "25.047833"), Point(u8"人民广场", "121.520000", "25.040000"),
                     Point(u8"市政府", "121.563700", "25.037500"), Point(u8"Main_St", "121.500000", "25.030000"),
                     Point(u8"Main_St_2", "121.500000", "25.130000"), Point(u8"港口＄码头", "121.530000", "25.020000"),
                     Point(u8"禾?邨", "121.540000", "25.010000"), Point(u8"E", "121.550000", "25.000000")})},
        {"CPTOND",
         [] {
             return ConvertCptondFolders({Fixture("cptond/small_city/bus"), Fixture("cptond/small_city/metro")}, ToGbk);
         },
         Collection({Point(u8"火车站", "113.300500", "23.100500"), Point(u8"人民广场", "113.300000", "23.105000"),
                     Point(u8"市政府", "113.300000", "23.110000"), Point(u8"大学城", "113.300000", "23.120000"),
                     Point(u8"东湖_公园", "113.290000", "23.105000"), Point(u8"临时站", "113.310000", "23.105000"),
                     Point(u8"西门", "113.320000", "23.105500"), Point(u8"临时站_2", "113.300000", "23.125000"),
                     Point(u8"软件园?", "113.300000", "23.130000"), Point(u8"机场", "113.320000", "23.200000")})},
        {"OSM", [] { return ConvertOsmFile(Fixture("osm/small_town.osm.pbf"), DefaultOsmImportOptions(), ToGbk); },
         Collection({Point(u8"火车站", "121.400050", "31.200050"), Point(u8"人民广场", "121.410000", "31.210000"),
                     Point(u8"市政府", "121.420000", "31.220000"), Point(u8"禾?邨", "121.430000", "31.230000")})},
    };
    for (const ImporterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CConversion conversion = c.convert();
        // A failed conversion ends the whole test here, whereas a differing text below still lets
        // the next importer run.
        ASSERT_TRUE(conversion.converted);
        EXPECT_EQ(conversion.coordinates, c.expected);
    }
}

}  // namespace
