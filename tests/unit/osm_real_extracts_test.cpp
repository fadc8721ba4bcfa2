// The two real OpenStreetMap extracts of the shared data folder (Accra and
// Florianópolis; © OpenStreetMap contributors, ODbL, see the folder's
// README) converted: the counts of the summary, a few lines known from the
// data, and the GBK file read back by the program's own loader. Skipped
// where the folder is absent or the build reads no OSM files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/encoding/text_converter.h"
#include "import/osm/osm_reader.h"
#include "tests/unit/osm_test_support.h"
#include "tests/unit/test_support.h"

namespace {

struct RealExtract {
    const char* file;
    long routesWritten;
    long routesSkipped;
    long stations;
    long namesSplit;
    long missingStopMembers;
    long charactersReplacedInGbk;
    std::vector<std::string> knownLines;  // UTF-8
};

class OsmRealExtractTest : public ::testing::TestWithParam<RealExtract> {
protected:
    void SetUp() override {
        const std::string path = std::string(KELVARO_SHARED_DATA_DIR) + "/osm/" + GetParam().file;
        if (!std::ifstream(path).good()) GTEST_SKIP() << "real extract " << path << " is absent; conversion skipped";
        m_file = ReadFileBytes(path);
    }

    std::string m_file;
};

TEST_P(OsmRealExtractTest, ConvertsWithTheKnownCountsAndLines) {
    const RealExtract& extract = GetParam();
    const OsmTestImport result = ImportOsmText(m_file);
    EXPECT_EQ(result.summary.routesWritten, extract.routesWritten);
    EXPECT_EQ(result.summary.routesSkipped, extract.routesSkipped);
    EXPECT_EQ(result.summary.stations, extract.stations);
    EXPECT_EQ(result.summary.namesSplit, extract.namesSplit);
    EXPECT_EQ(result.summary.missingStopMembers, extract.missingStopMembers);
    EXPECT_EQ(static_cast<long>(result.lines.size()), extract.routesWritten);
    for (const std::string& line : extract.knownLines) {
        EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), line), result.lines.end()) << line;
    }
}

TEST_P(OsmRealExtractTest, TheGbkFileLoadsLineForLine) {
    const CTextConverter toGbk("UTF-8", "GBK");
    const EncodeFunction gbk = [&](const std::string& utf8, std::string& encoded) {
        return toGbk.ConvertStrict(utf8, encoded);
    };
    std::string bytes;
    const COsmImportSummary summary = ImportOsmData(m_file, DefaultOsmImportOptions(), gbk, bytes);
    EXPECT_EQ(summary.charactersReplaced, GetParam().charactersReplacedInGbk);
    TestLoaderOwner owner;
    owner.LoadBytes(bytes);
    EXPECT_EQ(owner.m_table.GetRouteCount(), GetParam().routesWritten);
}

INSTANTIATE_TEST_SUITE_P(
    SharedData, OsmRealExtractTest,
    ::testing::Values(
        // Every route has a ref; many places share a name across the city.
        RealExtract{"gh_accra.osm.pbf", 554, 0, 1697, 138, 0, 1,
                    {"209(Circle--Swanlake_Last_Stop) Circle Azumah_Nelson_Complex Green_Hand Swanlake "
                     "Swanlake_Last_Stop",
                     "72(Caprice_Taxi_Station--Accra_New_Town_Taxi_Station) Caprice_Taxi_Station "
                     "Accra_New_Town_Taxi_Station"}},
        // Eight routes with fewer than two stops (two of them without any
        // stop role), one stop member missing, a third of the stops unnamed,
        // stop areas as stop members, letters GBK lacks.
        RealExtract{"br_florianopolis.osm.pbf", 128, 8, 1339, 23, 1, 631,
                    {u8"212(Terminal_de_Integração_do_Santo_Antônio_-_TISAN--Terminal_de_Integração_do_Centro_-_"
                     u8"TICEN) Terminal_de_Integração_do_Santo_Antônio_-_TISAN Terminal_de_Integração_do_Centro_-_TICEN",
                     u8"276(Terminal_de_Integração_de_Canasvieiras_-_TICAN--relation_7942720) "
                     u8"Terminal_de_Integração_de_Canasvieiras_-_TICAN Rodovia_SC-401_(25) Rodovia_SC-401_(26) "
                     u8"relation_7942720 Avenida_das_Nações_(01) Avenida_das_Nações_(02) node_5366938306 "
                     u8"relation_7942720"}}),
    [](const ::testing::TestParamInfo<RealExtract>& info) {
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

}  // namespace
