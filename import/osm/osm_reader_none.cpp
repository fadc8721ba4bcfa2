// The reader of a build without the OSM library: every file is refused
// with a message that says so.
#include "import/osm/osm_error.h"
#include "import/osm/osm_reader.h"

void ReadOsmObjects(std::string_view, COsmKinds, const OsmObjectVisitor&, CImportProgress*) {
    throw COsmError(COsmError::notSupported);
}

bool CanReadOsmFiles() { return false; }
