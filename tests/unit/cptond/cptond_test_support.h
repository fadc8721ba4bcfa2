// Small city folders for the CPTOND importer's tests, written with
// shapelib's own writer into a temporary folder: a stops layer, and a
// stops_unique and a routes layer when a test gives them.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CTestPoint {
    double latitude;
    double longitude;
};

// One record of a stops layer; values are written as the bytes given (so a
// GBK layer's values are GBK), "[]" and "" as they are.
struct CTestStop {
    std::string routeId;
    std::string routeCn;
    std::string sequence;
    std::string stopId;
    std::string name;
    std::optional<CTestPoint> point;  // none: an empty shape
    bool deleted = false;
};

struct CTestUniqueStop {
    std::string stopId;
    std::string name;
    std::optional<CTestPoint> point;
};

struct CTestRoute {
    std::string routeCn;
    std::string status;
};

constexpr int kTestPointShape = 1;       // SHPT_POINT
constexpr int kTestMultiPointShape = 8;  // SHPT_MULTIPOINT

// A layer of any fields, for the errors: field names, then each record's
// values (all text fields).
struct CTestTable {
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> records;
};

// A folder in the temporary folder, removed with the object. Layers are
// named prefix + "_stops" and so on.
class CTestCityFolder {
public:
    explicit CTestCityFolder(std::string prefix = "gz_bus");
    ~CTestCityFolder();
    CTestCityFolder(const CTestCityFolder&) = delete;
    CTestCityFolder& operator=(const CTestCityFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    // cpg: the .cpg's text, none for no .cpg file; points: write a .shp, of
    // shapelib's shapeType (a point, or one vertex of another type).
    void WriteStops(const std::vector<CTestStop>& stops, const std::optional<std::string>& cpg = std::string("UTF-8"),
                    bool points = true, int shapeType = kTestPointShape);
    void WriteUnique(const std::vector<CTestUniqueStop>& stops);
    void WriteRoutes(const std::vector<CTestRoute>& routes);
    // A layer named prefix + suffix (e.g. "_stops") with the table's fields.
    void WriteTable(const std::string& suffix, const CTestTable& table, bool points = false);
    void WriteBytes(const std::string& name, const std::string& bytes);
    std::string ReadBytes(const std::string& name) const;

private:
    std::string m_prefix;
    std::string m_path;
};

// The data file that the folders convert to, GBK, with CR LF line ends
// turned into "\n" for reading; or "error: " and the message's text with
// its paths when the conversion is refused.
std::string ConvertCity(const std::vector<std::string>& folders);
