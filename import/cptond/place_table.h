// The places of a city's stop records: one per stop_id, shared by every
// folder, and one for each record without a stop_id. A place gathers the
// names its records give it and remembers where its first record stands;
// the stops_unique listings, first listing winning, name and place them
// over that.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/common/station_clusters.h"
#include "import/cptond/dbase_layer.h"

class CPlaceTable {
public:
    // The place of a stop_id met before, if any.
    std::optional<std::uint32_t> FindPlace(const std::string& stopId) const;
    // A new place, for the first record of a stop_id (the value as read,
    // without "[]" or empty ones) or for a record without one, standing at
    // that record's point.
    std::uint32_t AddPlace(const std::optional<std::string>& stopId, const CLayerPoint& firstPoint);
    // True when the place's location is its stops_unique listing's, so that
    // its first record's point is not needed.
    bool HasListedLocation(const std::string& stopId) const;
    // One record's name for its place, after the naming rule; empty names
    // are no vote.
    void Vote(std::uint32_t place, const std::string& name);
    // A stops_unique listing; a stop_id listed before keeps its first one.
    void List(const std::string& stopId, const std::string& name, const CLayerPoint& point);
    bool IsListed(const std::string& stopId) const { return m_listings.count(stopId) != 0; }

    // The places, in order of first appearance, with their names and
    // locations as the clustering takes them.
    std::vector<CNamedPlace> NamedPlaces() const;

private:
    struct CPlace {
        std::optional<std::string> stopId;
        CLayerPoint point;
        // Most places are given one name by all their records: that first
        // name is held here, so a vote for it is counted without a look into
        // the table of every name.
        std::string firstName;
        std::uint32_t firstNameVotes = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> laterVotes;  // name index, count; in order first met
    };
    struct CListing {
        std::string name;
        CLayerPoint point;
    };

    std::string NameOf(const CPlace& place) const;

    std::vector<CPlace> m_places;
    std::unordered_map<std::string, std::uint32_t> m_byStopId;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::uint32_t> m_nameIndex;
    std::unordered_map<std::string, CListing> m_listings;
};
