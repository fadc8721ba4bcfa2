// Routes and stop areas, read from the relations alone.
#include "import/osm/osm_relations.h"

#include <algorithm>
#include <unordered_set>

#include "import/common/name_rules.h"
#include "import/osm/osm_text.h"

namespace {

// Asks the reader for relations alone and sorts each new one into routes, stop areas, both or
// neither. ReadOsmRelations tests the tags with IsRoute and HasTag; on a match RouteOf or
// StopAreaOf turns the relation into a struct of its own. Members are kept as bare type-and-id
// references, since no node or way is read in this pass.
bool HasTag(const COsmObject& object, std::string_view key, std::string_view value) {
    const std::string_view* found = FindTag(object.tags, key);
    return found != nullptr && *found == value;
}

// Both tags must fit, and the route value must equal an entry of routeTypes exactly, case
// included. An empty list accepts no route.
bool IsRoute(const COsmObject& relation, const std::vector<std::string>& routeTypes) {
    if (!HasTag(relation, "type", "route")) return false;
    const std::string_view* route = FindTag(relation.tags, "route");
    return route != nullptr && std::find(routeTypes.begin(), routeTypes.end(), *route) != routeTypes.end();
}

COsmRoute RouteOf(const COsmObject& relation, const COsmImportOptions& options) {
    COsmRoute route;
    route.id = relation.id;
    if (const std::string_view* ref = FindTag(relation.tags, "ref")) route.ref = NormalizeName(WellFormedUtf8(*ref));
    route.name = FirstName(relation.tags, options.nameKeys);
    for (const COsmMember& member : relation.members) {
        // A member with an empty or unlisted role is left out, so a route may end up with no stops
        // at all.
        if (IsStopRole(member.role)) route.stops.push_back({member.type, member.ref});
    }
    return route;
}

COsmStopArea StopAreaOf(const COsmObject& relation, const COsmImportOptions& options) {
    COsmStopArea area;
    area.id = relation.id;
    area.name = FirstName(relation.tags, options.nameKeys);
    for (const COsmMember& member : relation.members) area.members.push_back({member.type, member.ref});
    return area;
}

}  // namespace

std::string OsmRefName(const COsmRef& ref) {
    const char* type = ref.type == OsmType::node ? "node_" : ref.type == OsmType::way ? "way_" : "relation_";
    return type + std::to_string(ref.id);
}

COsmRelations ReadOsmRelations(std::string_view file, const COsmImportOptions& options) {
    COsmRelations relations;
    std::unordered_set<std::int64_t> seen;
    COsmKinds kinds;
    kinds.relations = true;
    ReadOsmObjects(file, kinds, [&](const COsmObject& relation) {
        ThrowIfStopped(options.shouldStop);
        // The id is noted before the tags are looked at, so a later copy is skipped even when the
        // first was neither a route nor a stop area.
        if (!seen.insert(relation.id).second) return;
        if (IsRoute(relation, options.routeTypes)) {
            relations.routes.push_back(RouteOf(relation, options));
        }
        // Tested apart from the route check: a relation that carries both taggings goes into both
        // lists.
        if (HasTag(relation, "public_transport", "stop_area")) {
            relations.stopAreas.push_back(StopAreaOf(relation, options));
        }
    }, options.progress);
    return relations;
}
