// Reading the objects of an OpenStreetMap file held in memory: PBF or XML,
// plain, gzip- or bzip2-compressed, told apart by their first bytes rather
// than by the file's name. The objects are handed out one at a time as
// views into the reader's buffers, so nothing of the file is kept that the
// caller does not copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "import/common/import_progress.h"

enum class OsmType : std::uint8_t { node, way, relation };

struct COsmTag {
    std::string_view key;
    std::string_view value;  // as stored: XML is valid UTF-8, PBF may hold any bytes
};

struct COsmMember {
    OsmType type;
    std::int64_t ref;
    std::string_view role;
};

// One object; the views stay valid only during the call that hands it out.
struct COsmObject {
    OsmType type = OsmType::node;
    std::int64_t id = 0;
    std::vector<COsmTag> tags;
    // Nodes: the location as written, in degrees counted to 1e-7 (a node
    // without lat/lon is not located; one out of range is located but not
    // valid).
    bool located = false;
    double latitude = 0;
    double longitude = 0;
    std::vector<std::int64_t> nodes;   // ways: the node ids in order
    std::vector<COsmMember> members;  // relations: in member order
};

struct COsmKinds {
    bool nodes = false;
    bool ways = false;
    bool relations = false;
};

using OsmObjectVisitor = std::function<void(const COsmObject&)>;

// Calls visit for every object of the kinds asked, in file order, and
// counts the file's bytes on progress (when given) as they are taken in.
// Throws COsmError for data that is not an OSM file, a change file, or data
// that is damaged or cut short, wherever in the file that shows.
void ReadOsmObjects(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit,
                    CImportProgress* progress = nullptr);
