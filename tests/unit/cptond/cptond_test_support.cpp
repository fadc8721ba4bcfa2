// Writing test layers with shapelib, and converting them.
#include "tests/unit/cptond/cptond_test_support.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <shapefil.h>

#include "framework/encoding/text_converter.h"
#include "import/cptond/cptond_error.h"
#include "import/cptond/cptond_import.h"
#include "import/cptond/cptond_messages.h"
#include "tests/unit/test_support.h"

namespace {

// A text field wide enough for any test value.
constexpr int kFieldWidth = 80;

// Every record needs at least as many values as the table has fields, since values are looked up
// by field index. `deleted` may be shorter than the records, or empty: a record past its end stays
// undeleted.
void WriteDbf(const std::string& path, const CTestTable& table, const std::vector<bool>& deleted) {
    // "LDID/87" writes no .cpg: the tests write their own, or none.
    DBFHandle dbf = DBFCreateEx(path.c_str(), "LDID/87");
    for (const std::string& field : table.fields) {
        // The column is chosen by name alone, so a "sequence" field is numeric (24 wide, 15
        // decimals) in tables passed to WriteTable too.
        const bool numeric = field == "sequence";
        DBFAddNativeFieldType(dbf, field.c_str(), numeric ? 'N' : 'C', numeric ? 24 : kFieldWidth, numeric ? 15 : 0);
    }
    for (std::size_t record = 0; record < table.records.size(); ++record) {
        for (std::size_t field = 0; field < table.fields.size(); ++field) {
            // The bytes are stored without number formatting, so even a numeric field can hold
            // text such as "[]". The copy gives a writable buffer, and for an empty value
            // &value[0] points at the terminating NUL.
            std::string value = table.records[record][field];
            DBFWriteAttributeDirectly(dbf, static_cast<int>(record), static_cast<int>(field), &value[0]);
        }
        // Marking comes after the values because the record must exist first. A deleted record
        // keeps its place, so later records still line up with their shapes.
        if (record < deleted.size() && deleted[record]) DBFMarkRecordDeleted(dbf, static_cast<int>(record), 1);
    }
    DBFClose(dbf);
}

void WriteShp(const std::string& path, const std::vector<std::optional<CTestPoint>>& points, int shapeType = SHPT_POINT) {
    SHPHandle shp = SHPCreate(path.c_str(), shapeType);
    for (const std::optional<CTestPoint>& point : points) {
        SHPObject* shape = nullptr;
        if (point) {
            // Shapefile x is the longitude and y the latitude, the reverse of the order in
            // CTestPoint.
            double x = point->longitude;
            double y = point->latitude;
            shape = SHPCreateSimpleObject(shapeType, 1, &x, &y, nullptr);
        } else {
            // A stop without a point still takes a slot; skipping it would pair each later shape
            // with the wrong .dbf record.
            shape = SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
        }
        // -1 appends the shape. The writer does not take ownership, so the object is destroyed
        // here.
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
    }
    SHPClose(shp);
}

}  // namespace

CTestCityFolder::CTestCityFolder(std::string prefix)
    : m_prefix(std::move(prefix)), m_path(UniqueTempPath("kelvaro_cptond_")) {
    std::filesystem::create_directories(m_path);
}

CTestCityFolder::~CTestCityFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

void CTestCityFolder::WriteStops(const std::vector<CTestStop>& stops, const std::optional<std::string>& cpg, bool points,
                                 int shapeType) {
    CTestTable table{{"route_id", "route_cn", "route_en", "sequence", "stop_id", "name_cn", "name_en"}, {}};
    std::vector<bool> deleted;
    std::vector<std::optional<CTestPoint>> shapes;
    // One pass fills all three lists, so index i is the same stop in the records, the deletion
    // flags and the shapes.
    for (const CTestStop& stop : stops) {
        table.records.push_back({stop.routeId, stop.routeCn, "Route", stop.sequence, stop.stopId, stop.name, "Stop"});
        deleted.push_back(stop.deleted);
        shapes.push_back(stop.point);
    }
    const std::string base = File(m_prefix + "_stops");
    WriteDbf(base + ".dbf", table, deleted);
    if (points) WriteShp(base + ".shp", shapes, shapeType);
    // Without a cpg nothing is written, but a .cpg left by an earlier call in the same folder is
    // not removed either.
    if (cpg) WriteBytes(m_prefix + "_stops.cpg", *cpg);
}

void CTestCityFolder::WriteUnique(const std::vector<CTestUniqueStop>& stops) {
    CTestTable table{{"stop_id", "stop_cn", "stop_en", "num"}, {}};
    std::vector<std::optional<CTestPoint>> shapes;
    for (const CTestUniqueStop& stop : stops) {
        table.records.push_back({stop.stopId, stop.name, "Stop", "1"});
        shapes.push_back(stop.point);
    }
    const std::string base = File(m_prefix + "_stops_unique");
    WriteDbf(base + ".dbf", table, {});
    WriteShp(base + ".shp", shapes);
    WriteBytes(m_prefix + "_stops_unique.cpg", "UTF-8");
}

void CTestCityFolder::WriteRoutes(const std::vector<CTestRoute>& routes) {
    CTestTable table{{"route_cn", "route_type", "loop", "status"}, {}};
    for (const CTestRoute& route : routes) table.records.push_back({route.routeCn, "3", "0", route.status});
    WriteDbf(File(m_prefix + "_routes.dbf"), table, {});
    WriteBytes(m_prefix + "_routes.cpg", "UTF-8");
}

void CTestCityFolder::WriteTable(const std::string& suffix, const CTestTable& table, bool points) {
    const std::string base = File(m_prefix + suffix);
    WriteDbf(base + ".dbf", table, {});
    // Every record gets the same point, latitude 23 and longitude 113.
    if (points) WriteShp(base + ".shp", std::vector<std::optional<CTestPoint>>(table.records.size(), CTestPoint{23, 113}));
}

void CTestCityFolder::WriteBytes(const std::string& name, const std::string& bytes) {
    // Binary mode keeps line ends as given, and an existing file is replaced.
    std::ofstream file(std::filesystem::u8path(File(name)), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string CTestCityFolder::ReadBytes(const std::string& name) const {
    std::ifstream file(std::filesystem::u8path(File(name)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ConvertCity(const std::vector<std::string>& folders) {
    const CTextConverter toGbk("UTF-8", "GBK");
    // Holds toGbk by reference, which is fine because the converter outlives the import call
    // below.
    const EncodeFunction encode = [&toGbk](const std::string& utf8, std::string& encoded) {
        return toGbk.ConvertStrict(utf8, encoded);
    };
    std::string output;
    try {
        ImportCptondFolders(folders, encode, output);
    } catch (const CCptondError& error) {
        std::string text = "error: ";
        const CImportMessage message = DescribeCptondError(error);
        for (const CImportMessage::Piece& piece : message.Pieces()) text += piece.bytes;
        return text;
    }
    std::string lines;
    for (std::size_t pos = 0; pos < output.size(); ++pos) {
        // Only the full pair is folded, so a lone CR or LF stays visible: "A\r\nB\r" gives
        // "A\nB\r". At the last byte compare sees one character and cannot match.
        if (output.compare(pos, 2, "\r\n") == 0) {
            lines += '\n';
            ++pos;
        } else {
            lines += output[pos];
        }
    }
    return lines;
}
