// Naming a feed's places: stops.txt order, each place named by its stop_name
// (else its stop_id), then clustered by distance.
#include "import/gtfs/station_names.h"

#include "import/common/name_rules.h"

namespace {

// Turns the places that trips use into numbered stations. PlaceName picks each marked place's
// text, ClusterPlaces groups the places, and NameStations carries the result back to stop numbers.
// A place is known by the number of a stop, so placeNamed, stationOfPlace and tables.stops share
// one index.
std::string PlaceName(const CFeedTables& tables, std::uint32_t place) {
    std::string name = NormalizeName(tables.stops[place].name);
    if (name.empty()) name = NormalizeName(tables.stopIds.Text(place));
    return name;
}

}  // namespace

CStationNames NameStations(const CFeedTables& tables, const std::vector<bool>& placeNamed,
                           const std::vector<std::uint32_t>& placeOfStop) {
    std::vector<CNamedPlace> places;
    // Maps a position in the shorter list back to its stop: with only stops 0 and 2 marked,
    // position 1 is stop 2.
    std::vector<std::uint32_t> stopOfPlace;
    for (std::uint32_t stop = 0; stop < tables.stops.size(); ++stop) {
        if (!placeNamed[stop]) continue;
        const CFeedStop& feedStop = tables.stops[stop];
        places.push_back({PlaceName(tables, stop), feedStop.latitude, feedStop.longitude, feedStop.located});
        stopOfPlace.push_back(stop);
    }
    CStationClusters clusters = ClusterPlaces(places);
    CStationNames result;
    result.stationOfPlace.assign(tables.stops.size(), CStationNames::kNoStation);
    for (std::size_t i = 0; i < stopOfPlace.size(); ++i) result.stationOfPlace[stopOfPlace[i]] = clusters.stationOfPlace[i];
    result.names = std::move(clusters.names);
    result.namesSplit = clusters.namesSplit;
    // Goes over stops, not places, so that a platform adds its own location to its parent's
    // station. Stops whose place has no station, or that have no location, are left out.
    for (std::uint32_t stop = 0; stop < tables.stops.size(); ++stop) {
        const CFeedStop& feedStop = tables.stops[stop];
        const std::uint32_t station = result.stationOfPlace[placeOfStop[stop]];
        if (station == CStationNames::kNoStation || !feedStop.located) continue;
        result.locatedPlaces.push_back({station, feedStop.latitude, feedStop.longitude});
    }
    return result;
}
