// Collecting the objects the routes need.
#include "import/osm/osm_objects.h"

#include "import/common/import_progress.h"
#include "import/common/station_clusters.h"
#include "import/osm/osm_text.h"

// Keeps a table keyed by object type and id, whose entries are added empty by Want and filled by
// the passes over the file. Both passes go through Read, which fills entries already there and
// adds none, so an object has to be asked for before the pass that covers its type. Find and
// FoundWays then hand out pointers into the table.
void COsmObjects::Want(const COsmRef& ref) {
    if (m_objects.emplace(ref, COsmFoundObject()).second) ++m_wanted[static_cast<int>(ref.type)];
}

void COsmObjects::ReadWaysAndRelations(std::string_view file, const COsmImportOptions& options) {
    COsmKinds kinds;
    kinds.ways = m_wanted[static_cast<int>(OsmType::way)] > 0;
    kinds.relations = m_wanted[static_cast<int>(OsmType::relation)] > 0;
    if (kinds.ways || kinds.relations) {
        Read(file, kinds, options);
    } else {
        ConsumeInput(options.progress, file.size());  // the pass is done without reading
    }
}

void COsmObjects::ReadNodes(std::string_view file, const COsmImportOptions& options) {
    COsmKinds kinds;
    kinds.nodes = true;
    Read(file, kinds, options);
}

void COsmObjects::Read(std::string_view file, COsmKinds kinds, const COsmImportOptions& options) {
    ReadOsmObjects(file, kinds, [&](const COsmObject& object) {
        ThrowIfStopped(options.shouldStop);
        const auto wanted = m_objects.find(COsmRef{object.type, object.id});
        // Objects nobody asked for are dropped here, and so is a second copy of an id, since the
        // first has already set found.
        if (wanted == m_objects.end() || wanted->second.found) return;
        COsmFoundObject& found = wanted->second;
        found.found = true;
        found.name = FirstName(object.tags, options.nameKeys);
        // An out-of-range node still counts as found and keeps its name; it just gives no
        // location.
        found.located = object.located && IsValidLocation(object.latitude, object.longitude);
        found.latitude = object.latitude;
        found.longitude = object.longitude;
        found.nodes = object.nodes;
    }, options.progress);
}

const COsmFoundObject* COsmObjects::Find(const COsmRef& ref) const {
    const auto object = m_objects.find(ref);
    // An entry still waiting for its object looks the same to callers as one never asked for.
    return object == m_objects.end() || !object->second.found ? nullptr : &object->second;
}

std::vector<const COsmFoundObject*> COsmObjects::FoundWays() const {
    std::vector<const COsmFoundObject*> ways;
    for (const auto& [ref, object] : m_objects) {
        if (ref.type == OsmType::way && object.found) ways.push_back(&object);
    }
    return ways;
}
