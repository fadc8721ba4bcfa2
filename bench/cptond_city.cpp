// Generating a city's layers for the CPTOND import's benchmarks.
#include "bench/cptond_city.h"

#include <shapefil.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// MakeStops draws indices 0 to 29 into this table, so its 30 entries and that range must change
// together.
const char* const kSyllables[] = {u8"天", u8"河", u8"客", u8"村", u8"新", u8"港", u8"西", u8"东", u8"南", u8"北",
                                  u8"花", u8"园", u8"桥", u8"山", u8"湖", u8"岗", u8"塘", u8"沙", u8"龙", u8"凤",
                                  u8"石", u8"牌", u8"珠", u8"江", u8"大", u8"道", u8"中", u8"路", u8"口", u8"市"};

struct CStop {
    std::string id;
    std::string name;
    std::string otherSpelling;  // the same stop as some routes write it
    double latitude;
    double longitude;
};

// The handles are plain shapelib ones and are released only by CloseLayer. shp stays null for a
// layer without points, which WriteRecord and CloseLayer both check.
struct CLayer {
    DBFHandle dbf;
    SHPHandle shp;
};

CLayer CreateLayer(const std::string& base, const std::vector<std::pair<const char*, char>>& fields, bool points) {
    CLayer layer{DBFCreateEx((base + ".dbf").c_str(), "LDID/87"), nullptr};
    if (!layer.dbf) return layer;
    // Text fields hold 80 bytes, not characters: at three UTF-8 bytes per Chinese character, that
    // is 26 of them. Numbers get 24 places, 15 of them decimals.
    for (const auto& [name, type] : fields) DBFAddNativeFieldType(layer.dbf, name, type, type == 'N' ? 24 : 80, type == 'N' ? 15 : 0);
    if (points) layer.shp = SHPCreate((base + ".shp").c_str(), SHPT_POINT);
    // The .cpg file beside the table names the encoding of its text, which WriteRecord stores as
    // UTF-8 bytes.
    std::FILE* cpg = std::fopen((base + ".cpg").c_str(), "wb");
    if (cpg) {
        std::fputs("UTF-8", cpg);
        std::fclose(cpg);
    }
    return layer;
}

void WriteRecord(CLayer& layer, int record, const std::vector<std::string>& values, double latitude, double longitude) {
    // Values go to fields by position, so each caller's list must follow the field order given to
    // CreateLayer.
    for (std::size_t field = 0; field < values.size(); ++field) {
        std::string value = values[field];
        // The text is stored as it stands, without number formatting, so numeric values must
        // arrive already written out with their decimals.
        DBFWriteAttributeDirectly(layer.dbf, record, static_cast<int>(field), &value[0]);
    }
    if (!layer.shp) return;
    SHPObject* shape = SHPCreateSimpleObject(SHPT_POINT, 1, &longitude, &latitude, nullptr);
    // -1 appends the shape. It lines up with its table row only because callers number records
    // upwards from 0 without gaps. The point above takes longitude as x and latitude as y.
    SHPWriteObject(layer.shp, -1, shape);
    SHPDestroyObject(shape);
}

// shapelib completes the file headers on closing, so a layer is not finished until this has run.
void CloseLayer(CLayer& layer) {
    if (layer.shp) SHPClose(layer.shp);
    if (layer.dbf) DBFClose(layer.dbf);
}

std::vector<CStop> MakeStops(long count, std::mt19937& random) {
    std::uniform_int_distribution<int> syllable(0, 29);
    std::uniform_real_distribution<double> latitude(22.9, 23.4);
    std::uniform_real_distribution<double> longitude(113.1, 113.6);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<CStop> stops;
    for (long i = 0; i < count; ++i) {
        // Braces evaluate their values from left to right, so latitude is drawn before longitude;
        // changing the order of draws changes the generated city for a given seed.
        CStop stop{"BV1" + std::to_string(100000 + i), "", "", latitude(random), longitude(random)};
        // One draw settles both name and spelling. About one stop in a hundred gets each of the
        // two generic names; the others get two to four syllables. For example, 5 gives 2 + 5 % 3
        // = 4 syllables and, being under 20, a second spelling ending in 站.
        const int kind = percent(random);
        if (kind == 0) {
            stop.name = u8"临时站";
        } else if (kind == 1) {
            stop.name = u8"招呼站";
        } else {
            for (int k = 0; k < 2 + (kind % 3); ++k) stop.name += kSyllables[syllable(random)];
        }
        stop.otherSpelling = kind < 20 ? stop.name + u8"站" : stop.name;
        stops.push_back(std::move(stop));
    }
    return stops;
}

}  // namespace

bool WriteCptondCity(const std::string& folder, long records, unsigned seed) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::mt19937 random(seed);
    // 62,000 records give 10,335 stops. The added 2 keeps the list from being empty for very small
    // counts, which anyStop's range relies on.
    const std::vector<CStop> stops = MakeStops(records / 6 + 2, random);
    std::uniform_int_distribution<long> anyStop(0, static_cast<long>(stops.size()) - 1);
    std::uniform_int_distribution<int> length(15, 40);
    std::uniform_int_distribution<int> percent(0, 99);

    const std::string base = folder + "/gen_bus_";
    CLayer stopsLayer = CreateLayer(base + "stops", {{"route_id", 'C'}, {"route_cn", 'C'}, {"route_en", 'C'}, {"sequence", 'N'},
                                                      {"stop_id", 'C'}, {"name_cn", 'C'}, {"name_en", 'C'}, {"city_code", 'C'},
                                                      {"city_cn", 'C'}, {"city_en", 'C'}}, true);
    CLayer routesLayer = CreateLayer(base + "routes", {{"route_cn", 'C'}, {"route_en", 'C'}, {"route_type", 'C'},
                                                        {"s_stop_cn", 'C'}, {"e_stop_cn", 'C'}, {"loop", 'C'}, {"status", 'C'}},
                                     false);
    CLayer uniqueLayer = CreateLayer(base + "stops_unique", {{"stop_id", 'C'}, {"stop_cn", 'C'}, {"stop_en", 'C'}, {"num", 'N'},
                                                             {"city_cn", 'C'}, {"city_en", 'C'}}, true);
    // A folder that could not be created shows up here, as its error code is not looked at. The
    // routes layer has no shp by design, so only its table is tested.
    if (!stopsLayer.dbf || !stopsLayer.shp || !routesLayer.dbf || !uniqueLayer.dbf || !uniqueLayer.shp) return false;

    int record = 0;
    int routeRecord = 0;
    // The stop record count ends the generation, so the last route may stop partway through a
    // direction or lack its return.
    for (int route = 1; record < records; ++route) {
        std::vector<long> path(static_cast<std::size_t>(length(random)));
        for (long& stop : path) stop = anyStop(random);
        // Drawn once per route, so both directions share the status; about 2 in 100 are "0".
        const std::string status = percent(random) < 2 ? "0" : "1";
        for (int direction = 0; direction < 2 && record < records; ++direction) {
            // The return direction walks the same path backwards, so its end stops swap: route 5
            // has 5_0 named 5路(A--B) and 5_1 named 5路(B--A).
            const std::string& first = stops[static_cast<std::size_t>(direction ? path.back() : path.front())].name;
            const std::string& last = stops[static_cast<std::size_t>(direction ? path.front() : path.back())].name;
            const std::string routeCn = std::to_string(route) + u8"路(" + first + "--" + last + ")";
            const std::string routeId = std::to_string(route) + "_" + std::to_string(direction);
            WriteRecord(routesLayer, routeRecord++, {routeCn, "Route", "3", first, last, "0", status}, 0, 0);
            for (std::size_t i = 0; i < path.size() && record < records; ++i) {
                const CStop& stop = stops[static_cast<std::size_t>(direction ? path[path.size() - 1 - i] : path[i])];
                const bool unknown = percent(random) < 3;
                // Odd routes write the other spelling and even ones the plain name, so a stop
                // served by both kinds can appear under two names with one stop_id.
                const std::string& name = route % 2 ? stop.otherSpelling : stop.name;
                WriteRecord(stopsLayer, record++,
                            {routeId, routeCn, "Route", std::to_string(i + 1) + ".000000000000000", unknown ? "[]" : stop.id,
                             name, "Stop", "440100", u8"广州", "Guangzhou"},
                            stop.latitude, stop.longitude);
            }
        }
    }
    // Every generated stop gets a row under its plain name, including those that no route happened
    // to draw.
    for (std::size_t i = 0; i < stops.size(); ++i) {
        WriteRecord(uniqueLayer, static_cast<int>(i), {stops[i].id, stops[i].name, "Stop", "1", u8"广州", "Guangzhou"},
                    stops[i].latitude, stops[i].longitude);
    }
    CloseLayer(stopsLayer);
    CloseLayer(routesLayer);
    CloseLayer(uniqueLayer);
    return true;
}
