// The import in passes: relations, then the ways and relations the stops
// are, then the nodes of all of them; then station names, lines and the
// data file's bytes.
#include "import/osm/osm_import.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/core/file_stream.h"
#include "import/common/coordinates_output.h"
#include "import/common/data_file_writer.h"
#include "import/common/line_names.h"
#include "import/osm/osm_error.h"
#include "import/osm/osm_objects.h"
#include "import/osm/osm_places.h"
#include "import/osm/osm_relations.h"

namespace {

// A route's stations with repeats in a row of the name written collapsed:
// a stop position followed by its platform is one stop, and so are two
// stations that are written alike (a place named "A_2" and the second "A").
std::vector<std::uint32_t> Collapsed(const std::vector<std::uint32_t>& stations, const std::vector<std::string>& names) {
    std::vector<std::uint32_t> collapsed;
    for (const std::uint32_t station : stations) {
        if (collapsed.empty() || names[collapsed.back()] != names[station]) collapsed.push_back(station);
    }
    return collapsed;
}

// ref, with the route's ends so that the two directions can be told apart;
// else the route's name, else relation_ID; then without a final 路.
std::string LineName(const COsmRoute& route, const CDataFileLine& line, const std::vector<std::string>& stationNames) {
    std::string name = route.ref;
    if (!name.empty()) {
        name += "(" + stationNames[line.stations.front()] + "--" + stationNames[line.stations.back()] + ")";
    } else {
        name = !route.name.empty() ? route.name : OsmRefName(COsmRef{OsmType::relation, route.id});
    }
    return WithoutRoadMarker(name);
}

// The stream's bytes appended to bytes.
void AppendAll(CReadStream& stream, std::string& bytes) {
    char buffer[1 << 16];
    for (std::size_t got; (got = stream.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
}

// The whole file in a string of its own size where the size is known ahead
// (a file on disk), since a string grown as it is read would hold up to
// twice the file while it moves.
std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    try {
        const std::unique_ptr<CReadStream> stream = CReadStream::OpenForReading(CString(path));
        bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(stream->SizeHint(), bytes.max_size())));
        AppendAll(*stream, bytes);
    } catch (const CFileException& error) {
        throw COsmError::FromFileException(error);
    }
    return bytes;
}

}  // namespace

COsmImportOptions DefaultOsmImportOptions() {
    COsmImportOptions options;
    options.routeTypes = {"bus", "trolleybus", "minibus", "share_taxi", "tram", "light_rail", "subway", "monorail"};
    options.nameKeys = {"name:zh-Hans", "name:zh-CN", "name:zh", "name"};
    return options;
}

COsmImportSummary ImportOsmData(std::string_view file, const COsmImportOptions& options, const EncodeFunction& encode,
                                std::string& output, std::string* coordinates) {
    // Progress: the file's bytes once per pass, three passes, counted as
    // each pass takes them in.
    if (options.progress != nullptr) options.progress->AddTotal(3 * static_cast<std::uint64_t>(file.size()));
    const COsmRelations relations = ReadOsmRelations(file, options);
    COsmObjects objects;
    WantPlaceObjects(relations, objects);
    objects.ReadWaysAndRelations(file, options);
    WantWayNodes(objects);
    objects.ReadNodes(file, options);
    const COsmStations stations = NameStations(relations, objects);

    COsmImportSummary summary;
    summary.namesSplit = stations.namesSplit;
    summary.missingStopMembers = stations.missingStopMembers;
    std::vector<CDataFileLine> lines;
    std::vector<std::optional<std::string>> relationIds;
    for (std::size_t route = 0; route < relations.routes.size(); ++route) {
        summary.stopMembers += static_cast<long>(relations.routes[route].stops.size());
        CDataFileLine line;
        line.stations = Collapsed(stations.stationsOfRoute[route], stations.names);
        if (line.stations.size() < 2) {
            ++summary.routesSkipped;
            continue;
        }
        line.name = LineName(relations.routes[route], line, stations.names);
        lines.push_back(std::move(line));
        relationIds.push_back(std::to_string(relations.routes[route].id));
    }
    std::vector<std::string> names;
    for (const CDataFileLine& line : lines) names.push_back(line.name);
    MakeLineNamesDistinct(names, relationIds);
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].name = std::move(names[i]);

    CDataFileStations fileStations;
    const CDataFileCounts counts = WriteDataFile(lines, stations.names, encode, output, &fileStations);
    if (coordinates != nullptr) *coordinates = CoordinatesOfImport(stations.locatedPlaces, fileStations);
    summary.routesWritten = static_cast<long>(lines.size());
    summary.stations = counts.stations;
    summary.charactersReplaced = counts.charactersReplaced;
    return summary;
}

COsmImportSummary ImportOsmFile(const std::string& path, const COsmImportOptions& options,
                                const EncodeFunction& encode, std::string& output, std::string* coordinates) {
    const std::string file = ReadWholeFile(path);
    return ImportOsmData(file, options, encode, output, coordinates);
}
