// Small OSM files for the importer's tests: objects written as XML text,
// converted in memory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "import/osm/osm_import.h"

using OsmTags = std::vector<std::pair<std::string, std::string>>;

struct OsmTestMember {
    std::string type;  // node, way or relation
    long long ref;
    std::string role;
};

// One object as OSM XML; values are escaped.
std::string OsmNode(long long id, const std::string& lat, const std::string& lon, const OsmTags& tags = {});
std::string OsmWay(long long id, const std::vector<long long>& nodes, const OsmTags& tags = {});
std::string OsmRelation(long long id, const std::vector<OsmTestMember>& members, const OsmTags& tags);
// A whole file around the objects.
std::string OsmXml(const std::string& objects);

// type=route, route=bus and, unless empty, the ref.
OsmTags OsmBus(const std::string& ref);

// The data file's lines (CR LF checked and taken off).
struct OsmTestImport {
    std::vector<std::string> lines;
    COsmImportSummary summary;
};
// UTF-8 output unless encode is given.
OsmTestImport ImportOsmText(const std::string& file, const COsmImportOptions& options = DefaultOsmImportOptions(),
                            const EncodeFunction& encode = nullptr);

// The hand-written fixture tests/fixtures/osm/NAME.
std::string OsmFixturePath(const std::string& name);
std::string ReadFileBytes(const std::string& path);
