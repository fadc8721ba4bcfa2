// Fuzz target: the ranked plans, walks and times included, on a small
// network read from fuzzed bytes with a coordinates file beside it, read as
// kelvaro-query reads them; the answer must be the one the brute-force
// reading of the rules (tests/common/walking_plans_brute.h) gives.
//
// Input layout: four bytes of settings, then the data file up to the first
// 0xFF (a byte that neither GBK nor UTF-8 text holds), then the coordinates
// part. Settings: byte 0 the transfer limit (bits 0-1), the order (bits
// 2-3) and the walking limit (bits 4-7, a table); bytes 1 and 2 pick the
// start and the end among the table's stations; byte 3 the entries shown
// (bits 0-1) and whether the coordinates part is the file's bytes as they
// stand (bit 2, hostile JSON included) or two bytes a station from which a
// well-formed file is written, so that walks are met often.
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/encoding/gb18030_codec.h"
#include "framework/encoding/utf.h"
#include "geo/coordinates_file.h"
#include "geo/coordinates_writer.h"
#include "search/route_search.h"
#include "tests/common/walking_plans_brute.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The brute force tries every leg on every route at each of up to limit + 1
// legs, from every station a walk reaches: the legs to try, to the power of
// the legs, stay under a budget that keeps an input within a second when
// every station is a walk from every other.
constexpr int kMaxRoutes = 6;
constexpr int kMaxStationEntries = 24;
constexpr double kMostLegChoices = 4e6;
constexpr int kWalkLimits[16] = {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 700, 900, 1200, 2000};
const char kDataPath[] = "/fuzz/plans.txt";

struct PlansInput {
    int limit = 0;
    PlanOrder order = PlanOrder::changes;
    int walkMetres = 0;
    unsigned startPick = 0;
    unsigned endPick = 0;
    int shown = 0;
    bool rawCoordinates = false;
    std::string dataFile;
    std::string coordinates;
};

PlansInput SplitInput(const std::string& bytes) {
    PlansInput input;
    const auto byteAt = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    input.limit = static_cast<int>(byteAt(0) & 3);
    const PlanOrder orders[] = {PlanOrder::changes, PlanOrder::time, PlanOrder::walk, PlanOrder::time};
    input.order = orders[(byteAt(0) >> 2) & 3];
    input.walkMetres = kWalkLimits[byteAt(0) >> 4];
    input.startPick = byteAt(1);
    input.endPick = byteAt(2);
    input.shown = static_cast<int>(byteAt(3) & 3);
    input.rawCoordinates = (byteAt(3) & 4) != 0;
    const std::string rest = bytes.size() > 4 ? bytes.substr(4) : std::string();
    const std::size_t separator = rest.find('\xFF');
    input.dataFile = rest.substr(0, separator);
    if (separator != std::string::npos) input.coordinates = rest.substr(separator + 1);
    return input;
}

bool TableIsSmall(const CRouteTable& table, int limit) {
    if (table.GetRouteCount() > kMaxRoutes) return false;
    int entries = 0;
    double legs = 0;   // boarding and alighting pairs over all routes
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const int stops = table.GetRoute(i)->m_arrStops.GetSize();
        entries += stops;
        legs += static_cast<double>(stops) * stops;
    }
    return entries <= kMaxStationEntries && std::pow(legs, limit + 1) <= kMostLegChoices;
}

// The table's stations in the order first met.
std::vector<std::string> StationsOf(const CRouteTable& table) {
    std::vector<std::string> stations;
    std::unordered_set<std::string> seen;
    for (int r = 0; r < table.GetRouteCount(); ++r) {
        const CRouteInfo& route = *table.GetRoute(r);
        for (int i = 0; i < route.m_arrStops.GetSize(); ++i) {
            const std::string& name = route.m_arrStops.GetAt(i).Bytes();
            if (seen.insert(name).second) stations.push_back(name);
        }
    }
    return stations;
}

// A well-formed coordinates file from two bytes a station: 0xFF leaves it
// without a location, other bytes put it on a grid of 16 x 16 points about
// 100 m apart (equal bytes: twins at one point), near enough for walks.
std::string DerivedCoordinates(const std::vector<std::string>& stations, const std::string& bytes) {
    std::vector<CNamedLocation> located;
    for (std::size_t s = 0; s < stations.size() && 2 * s + 1 < bytes.size(); ++s) {
        const unsigned char north = static_cast<unsigned char>(bytes[2 * s]);
        const unsigned char east = static_cast<unsigned char>(bytes[2 * s + 1]);
        if (north == 0xFF || !gb18030::IsValid(stations[s])) continue;
        const std::string utf8 = utf16::ToUtf8(gb18030::ToUtf16(stations[s]));
        located.push_back({utf8, {23.0 + (north & 15) * 0.0009, 113.0 + (east & 15) * 0.00098}});
    }
    return CoordinatesFileText(located);
}

// The coordinates file beside the data file read as kelvaro-query reads it,
// into the search and into the brute force's places.
std::map<std::string, walking_brute::Place> LoadCoordinates(CRouteSearch& search, const std::string& bytes,
                                                           std::uint64_t dataFileBytes) {
    const std::string path = CoordinatesPathFor(kDataPath);
    memory_files::Serve(path, {bytes, {}, memory_files::kNever});
    CCoordinatesFile file = ReadCoordinatesFile(path, dataFileBytes, false);
    memory_files::Forget();
    std::map<std::string, walking_brute::Place> places;
    if (file.state != CCoordinatesFile::State::usable) {
        FUZZ_CHECK(file.state == CCoordinatesFile::State::unusable && !file.reason.IsEmpty(),
                   "a coordinates file refused without a reason");
        return places;
    }
    search.SetStationLocations(CStationLocations(search, file.locationOfName));
    for (const std::string& station : StationsOf(search)) {
        if (const CGeoPoint* point = search.GetStationLocations().Find(station)) {
            places[station] = {point->latitude, point->longitude};
        }
    }
    return places;
}

// A station that a query text names as a station (a leading "$" names a
// route), picked by a byte; empty when there is none.
std::string PickStation(const std::vector<std::string>& stations, unsigned pick) {
    for (std::size_t tried = 0; tried < stations.size(); ++tried) {
        const std::string& station = stations[(pick + tried) % stations.size()];
        if (CRouteSearch::FindRouteMarker(CString(station)) < 0) return station;
    }
    return std::string();
}

std::vector<walking_brute::Route> RoutesOf(const CRouteTable& table) {
    std::vector<walking_brute::Route> routes;
    for (int r = 0; r < table.GetRouteCount(); ++r) {
        const CRouteInfo& route = *table.GetRoute(r);
        walking_brute::Route copy{route.m_strName.Bytes(), {}};
        for (int i = 0; i < route.m_arrStops.GetSize(); ++i) copy.stops.push_back(route.m_arrStops.GetAt(i).Bytes());
        routes.push_back(copy);
    }
    return routes;
}

const char* OrderName(PlanOrder order) {
    return order == PlanOrder::changes ? "changes" : order == PlanOrder::time ? "time" : "walk";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlansInput input = SplitInput(std::string(reinterpret_cast<const char*>(data), size));

    CRouteSearch search;
    CRecordingLoaderOwner owner(search);
    memory_files::Serve(kDataPath, {input.dataFile, {}, memory_files::kNever});
    owner.Load(CString(kDataPath), TextEncoding::detect);
    memory_files::Forget();
    if (!TableIsSmall(search, input.limit)) return -1;  // not worth keeping in the corpus
    const std::vector<std::string> stations = StationsOf(search);
    const std::string start = PickStation(stations, input.startPick);
    const std::string end = PickStation(stations, input.endPick);
    if (start.empty() || start == end) return 0;

    const std::string coordinates =
        input.rawCoordinates ? input.coordinates : DerivedCoordinates(stations, input.coordinates);
    const std::map<std::string, walking_brute::Place> places =
        LoadCoordinates(search, coordinates, input.dataFile.size());

    search.m_bRankedPlans = true;
    search.m_planOrder = input.order;
    search.m_nWalkMetres = input.walkMetres;
    search.m_nMaxChgTime = input.limit;
    search.m_nPlanCount = input.shown;
    search.m_strStart = CString(start);
    search.m_strEnd = CString(end);
    search.AnswerChangedQuery();

    const walking_brute::Network brute(RoutesOf(search), places, input.walkMetres);
    const std::vector<walking_brute::Plan> entries =
        brute.Entries(brute.AllPlans(start, end, input.limit), input.limit, input.order);
    const std::string expected = entries.empty() ? std::string(kMsgNoRoute) : brute.Text(entries, input.shown);
    FUZZ_CHECK(search.m_strResult.Bytes() == expected,
               start + " -> " + end + " by " + OrderName(input.order) + " at limit " + std::to_string(input.limit) +
                   ", top " + std::to_string(input.shown) + ", walks up to " + std::to_string(input.walkMetres) +
                   "\nsearch:\n" + search.m_strResult.Bytes() + "\nrules:\n" + expected);
    return 0;
}
