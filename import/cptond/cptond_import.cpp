// The import from records to text: places named and clustered, each
// direction's stations, line names, then writing.
#include "import/cptond/cptond_import.h"

#include <optional>

#include "import/common/coordinates_output.h"
#include "import/common/data_file_writer.h"
#include "import/common/line_names.h"
#include "import/common/station_clusters.h"
#include "import/cptond/city_records.h"
#include "import/cptond/cptond_error.h"
#include "import/cptond/dbase_layer.h"
#include "import/cptond/layer_files.h"

namespace {

// The direction's stations in riding order, a station repeated in a row
// once.
std::vector<std::uint32_t> DirectionStations(const CDirection& direction, const CStationClusters& clusters) {
    // Each visit's place is an index into stationOfPlace, so the clusters must come from the same
    // city's places. The visits must already be sorted by sequence.
    std::vector<std::uint32_t> stations;
    for (const CStopVisit& visit : direction.visits) {
        const std::uint32_t station = clusters.stationOfPlace[visit.place];
        // Only neighbours are merged: stations 4, 4, 7, 4 give 4, 7, 4, so a route that comes back
        // to a station keeps both calls.
        if (stations.empty() || stations.back() != station) stations.push_back(station);
    }
    return stations;
}

// route_cn (else route_id) without its 路; names shared by several lines
// each get "_" + route_id.
void NameLines(const std::vector<const CDirection*>& directions, std::vector<CDataFileLine>& lines) {
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> routeIds;
    for (const CDirection* direction : directions) {
        std::string name = direction->routeCn ? NormalizeName(*direction->routeCn) : std::string();
        // The fallback also covers a route_cn that is present but normalizes to nothing.
        if (name.empty() && direction->routeId) name = NormalizeName(*direction->routeId);
        names.push_back(WithoutRoadMarker(name));
        std::optional<std::string> routeId;
        if (direction->routeId) routeId = NormalizeName(*direction->routeId);
        // An entry is pushed for a missing route_id too, since names and routeIds are matched by
        // index.
        routeIds.push_back(std::move(routeId));
    }
    MakeLineNamesDistinct(names, routeIds);
    // Relies on directions and lines having the same length and order.
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].name = std::move(names[i]);
}

}  // namespace

// All folders gather into one set of records before anything is clustered or named, because place
// indices, shared stations and repeated line names span the folders. An exception on the way
// leaves output untouched until WriteDataFile is reached.
CCptondSummary ImportCptondFolders(const std::vector<std::string>& folders, const EncodeFunction& encode,
                                   std::string& output, const StopFunction& shouldStop,
                                   CImportProgress* progress, std::string* coordinates) {
    CCityRecords city;
    // Progress counts folders read.
    if (progress != nullptr) progress->AddTotal(folders.size());
    for (const std::string& folder : folders) {
        ThrowIfStopped(shouldStop);
        const CLayerFiles files = FindLayerFiles(folder);
        ReadFolderLayers(files, city);
        ConsumeInput(progress, 1);
    }
    ThrowIfStopped(shouldStop);
    // Has to come before DirectionStations, which merges a repeated station only where its visits
    // are adjacent.
    SortVisits(city);
    const CStationClusters clusters = ClusterPlaces(city.places.NamedPlaces());

    CCptondSummary summary;
    std::vector<const CDirection*> written;
    std::vector<CDataFileLine> lines;
    for (const CDirection& direction : city.directions) {
        // Tested before the station count, so a direction is counted once: the not running,
        // skipped and written counts add up to all directions.
        if (direction.notRunning) {
            ++summary.directionsNotRunning;
            continue;
        }
        std::vector<std::uint32_t> stations = DirectionStations(direction, clusters);
        // Counted after merging: two visits to the same station make one station, and the
        // direction is skipped.
        if (stations.size() < 2) {
            ++summary.directionsSkipped;
            continue;
        }
        // The pointer stays valid because city.directions no longer changes. written and lines
        // grow together, which NameLines depends on.
        written.push_back(&direction);
        // The name stays empty until NameLines, which must see all written lines to tell which
        // names are shared. Dropped directions take no part in that.
        lines.push_back({std::string(), std::move(stations)});
    }
    NameLines(written, lines);

    summary.directionsWritten = static_cast<long>(lines.size());
    summary.namesSplit = clusters.namesSplit;
    summary.recordsWithoutStopId = city.recordsWithoutStopId;
    summary.records = city.records;
    CDataFileStations fileStations;
    const CDataFileCounts counts = WriteDataFile(lines, clusters.names, encode, output, &fileStations);
    // Needs fileStations, which WriteDataFile is handed just before, so the two calls cannot
    // change places.
    if (coordinates != nullptr) *coordinates = CoordinatesOfImport(clusters.locatedPlaces, fileStations);
    summary.stations = counts.stations;
    summary.charactersReplaced = counts.charactersReplaced;
    return summary;
}
