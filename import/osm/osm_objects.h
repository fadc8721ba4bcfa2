// The later passes over an OSM file: of the objects the routes need, the
// first copy of each as it is in the file (its name, its location, a way's
// nodes), or the fact that it is not there. Only the objects asked for are
// kept, so memory follows the routes, not the size of the extract.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/osm/osm_import.h"
#include "import/osm/osm_ref.h"

struct COsmFoundObject {
    bool found = false;
    std::string name;                 // the first name among the name keys, empty when none
    bool located = false;             // nodes: a valid location
    double latitude = 0;
    double longitude = 0;
    std::vector<std::int64_t> nodes;  // ways: the node ids in order
};

class COsmObjects {
public:
    // Asks for an object; asking twice is harmless.
    void Want(const COsmRef& ref);

    // Reads the objects asked for whose type the pass covers; relations and
    // ways in one pass, nodes in the next, so that the nodes of the ways
    // found can be asked for in between. A pass of ways and relations with
    // nothing to read is left out; the nodes are always read, since a
    // coordinate that is not a number makes the whole file unreadable.
    void ReadWaysAndRelations(std::string_view file, const COsmImportOptions& options);
    void ReadNodes(std::string_view file, const COsmImportOptions& options);

    // The object, or null when it was not asked for or is not in the file.
    const COsmFoundObject* Find(const COsmRef& ref) const;

    // The ways found, for asking for their nodes.
    std::vector<const COsmFoundObject*> FoundWays() const;

private:
    void Read(std::string_view file, COsmKinds kinds, const COsmImportOptions& options);

    std::unordered_map<COsmRef, COsmFoundObject, COsmRefHash> m_objects;
    long m_wanted[3] = {0, 0, 0};  // by OsmType
};
