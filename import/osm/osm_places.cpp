// Places and station names of the routes' stops. A place is met first as
// some route's stop; places are named and clustered in that order.
#include "import/osm/osm_places.h"

#include <unordered_map>
#include <unordered_set>

#include "import/common/station_clusters.h"

namespace {

using AreaIndex = std::unordered_map<COsmRef, std::uint32_t, COsmRefHash>;

// Each object to the first stop area, in file order, that has it as a member.
AreaIndex FirstAreaOfMembers(const COsmRelations& relations) {
    AreaIndex areaOf;
    // emplace leaves an existing entry alone, which is what lets the first area win: an object in
    // areas 0 and 2 stays with 0.
    for (std::uint32_t area = 0; area < relations.stopAreas.size(); ++area) {
        for (const COsmRef& member : relations.stopAreas[area].members) areaOf.emplace(member, area);
    }
    return areaOf;
}

// Maps a stop area's own relation to its position in stopAreas, so that a place can be recognised
// as an area. If an id occurs twice, the first position is kept.
AreaIndex AreasById(const COsmRelations& relations) {
    AreaIndex areas;
    for (std::uint32_t area = 0; area < relations.stopAreas.size(); ++area) {
        areas.emplace(COsmRef{OsmType::relation, relations.stopAreas[area].id}, area);
    }
    return areas;
}

struct CPlace {
    // The stop area's relation, or the stop member itself when no area has it.
    COsmRef ref;
    COsmRef firstStop;  // the stop member through which the place was first met
};

class CPlaceNamer {
public:
    // Keeps references to both arguments, which must outlive the namer.
    CPlaceNamer(const COsmRelations& relations, const COsmObjects& objects)
        : m_relations(relations), m_objects(objects), m_areas(AreasById(relations)) {}

    CNamedPlace Named(const CPlace& place) const {
        CNamedPlace named;
        // The name falls back in steps: the place's own, then that of the stop it was first met
        // through, then a text made from the reference. An unnamed area with a named platform thus
        // takes the platform's name.
        named.name = OwnName(place.ref);
        if (named.name.empty()) named.name = OwnName(place.firstStop);
        if (named.name.empty()) named.name = OsmRefName(place.ref);
        Locate(place.ref, named);
        return named;
    }

    // A node's location; a way's first node that has one; a stop area's
    // first member node that has one; any other relation has none.
    void Locate(const COsmRef& ref, CNamedPlace& named) const {
        if (ref.type == OsmType::node) {
            LocateNode(ref.id, named);
        } else if (ref.type == OsmType::way) {
            const COsmFoundObject* way = m_objects.Find(ref);
            // The work is done in the condition: LocateNode fills named and ends the loop at the
            // first node that succeeds. This relies on the way's nodes having been asked for and
            // read.
            for (std::size_t i = 0; way != nullptr && i < way->nodes.size() && !LocateNode(way->nodes[i], named); ++i) {
            }
        } else if (const COsmStopArea* area = AreaOf(ref)) {
            for (const COsmRef& member : area->members) {
                if (member.type == OsmType::node && LocateNode(member.id, named)) break;
            }
        }
    }

private:
    const COsmStopArea* AreaOf(const COsmRef& ref) const {
        const auto area = m_areas.find(ref);
        return area == m_areas.end() ? nullptr : &m_relations.stopAreas[area->second];
    }

    std::string OwnName(const COsmRef& ref) const {
        // An area answers with its name even when that is empty; the fallback is left to Named.
        if (const COsmStopArea* area = AreaOf(ref)) return area->name;
        const COsmFoundObject* object = m_objects.Find(ref);
        return object == nullptr ? std::string() : object->name;
    }

    bool LocateNode(std::int64_t id, CNamedPlace& named) const {
        const COsmFoundObject* node = m_objects.Find(COsmRef{OsmType::node, id});
        // named is left untouched on failure, so callers can simply try the next node.
        if (node == nullptr || !node->located) return false;
        named.latitude = node->latitude;
        named.longitude = node->longitude;
        named.located = true;
        return true;
    }

    const COsmRelations& m_relations;
    const COsmObjects& m_objects;
    const AreaIndex m_areas;
};

}  // namespace

// Has to run before the first pass of objects, which keeps nothing that was not asked for.
void WantPlaceObjects(const COsmRelations& relations, COsmObjects& objects) {
    std::unordered_set<COsmRef, COsmRefHash> stops;
    for (const COsmRoute& route : relations.routes) {
        for (const COsmRef& stop : route.stops) {
            objects.Want(stop);
            stops.insert(stop);
        }
    }
    for (const COsmStopArea& area : relations.stopAreas) {
        // An area matters when it is itself a stop of some route or has one among its members.
        bool holdsStop = stops.count(COsmRef{OsmType::relation, area.id}) > 0;
        for (std::size_t i = 0; i < area.members.size() && !holdsStop; ++i) holdsStop = stops.count(area.members[i]) > 0;
        if (!holdsStop) continue;
        for (const COsmRef& member : area.members) {
            // Nodes are enough, since Locate looks at no other members of an area; members that
            // are stops were asked for above.
            if (member.type == OsmType::node) objects.Want(member);
        }
    }
}

void WantWayNodes(COsmObjects& objects) {
    // Want adds to the table these pointers lead into. That is sound because an unordered_map
    // keeps its elements in place when it rehashes.
    for (const COsmFoundObject* way : objects.FoundWays()) {
        for (const std::int64_t node : way->nodes) objects.Want(COsmRef{OsmType::node, node});
    }
}

// Needs both passes finished. It numbers the places in the order met, names and clusters them,
// then translates place numbers into station numbers. With stops A, B on one route and C on the
// next, and A and C in one area, the places are 0 and 1 and the routes become {0, 1} and {0}.
COsmStations NameStations(const COsmRelations& relations, const COsmObjects& objects) {
    const AreaIndex areaOf = FirstAreaOfMembers(relations);
    std::unordered_map<COsmRef, std::uint32_t, COsmRefHash> placeIndex;
    std::vector<CPlace> places;
    std::vector<std::vector<std::uint32_t>> placesOfRoute;
    // Each stop member once, in the order first met, with its place.
    std::unordered_map<COsmRef, std::uint32_t, COsmRefHash> stopsMet;
    std::vector<std::pair<COsmRef, std::uint32_t>> stopPlaces;
    COsmStations stations;
    for (const COsmRoute& route : relations.routes) {
        // Added even when all of the route's stops turn out to be missing, so that positions keep
        // matching relations.routes.
        std::vector<std::uint32_t>& routePlaces = placesOfRoute.emplace_back();
        for (const COsmRef& stop : route.stops) {
            if (objects.Find(stop) == nullptr) {
                // Counted per occurrence: a missing stop used by two routes adds 2.
                ++stations.missingStopMembers;
                continue;
            }
            const auto area = areaOf.find(stop);
            const COsmRef place =
                area == areaOf.end() ? stop : COsmRef{OsmType::relation, relations.stopAreas[area->second].id};
            // The size before the push is the new place's index; for a place already met, emplace
            // returns the entry with its old index.
            const auto inserted = placeIndex.emplace(place, static_cast<std::uint32_t>(places.size()));
            if (inserted.second) places.push_back({place, stop});
            routePlaces.push_back(inserted.first->second);
            // The map only detects repeats; the vector beside it keeps the order, which an
            // unordered_map does not.
            if (stopsMet.emplace(stop, inserted.first->second).second) stopPlaces.emplace_back(stop, inserted.first->second);
        }
    }
    const CPlaceNamer namer(relations, objects);
    std::vector<CNamedPlace> named;
    named.reserve(places.size());
    for (const CPlace& place : places) named.push_back(namer.Named(place));
    CStationClusters clusters = ClusterPlaces(named);
    for (const std::vector<std::uint32_t>& routePlaces : placesOfRoute) {
        std::vector<std::uint32_t>& routeStations = stations.stationsOfRoute.emplace_back();
        // Neighbouring places may fall into the same station, and the repeat is kept here.
        for (const std::uint32_t place : routePlaces) routeStations.push_back(clusters.stationOfPlace[place]);
    }
    stations.names = std::move(clusters.names);
    stations.namesSplit = clusters.namesSplit;
    for (const auto& [stop, place] : stopPlaces) {
        CNamedPlace located;
        // Locates the stop itself rather than its place, so two platforms of one area give two
        // locations with the same station.
        namer.Locate(stop, located);
        if (located.located && IsValidLocation(located.latitude, located.longitude)) {
            stations.locatedPlaces.push_back({clusters.stationOfPlace[place], located.latitude, located.longitude});
        }
    }
    return stations;
}
