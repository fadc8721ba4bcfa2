// An object of an OSM file named by its type and id, usable as a map key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "import/osm/osm_reader.h"

struct COsmRef {
    OsmType type = OsmType::node;
    std::int64_t id = 0;
    bool operator==(const COsmRef& other) const { return type == other.type && id == other.id; }
};

struct COsmRefHash {
    std::size_t operator()(const COsmRef& ref) const {
        return std::hash<std::int64_t>()(ref.id) * 3 + static_cast<std::size_t>(ref.type);
    }
};

// "node_ID", "way_ID" or "relation_ID", the id as a decimal number.
std::string OsmRefName(const COsmRef& ref);
