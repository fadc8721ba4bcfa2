// Places, their names by listing or by vote, and their locations.
#include "import/cptond/place_table.h"

#include "import/common/name_rules.h"

// Gathers stop records into places and settles each place's name and location only when
// NamedPlaces is called. A place is known by its index in m_places, which stays valid because
// places are only appended. Listings are held apart by stop_id, so they may arrive before or after
// the places they override.
std::optional<std::uint32_t> CPlaceTable::FindPlace(const std::string& stopId) const {
    const auto found = m_byStopId.find(stopId);
    if (found == m_byStopId.end()) return std::nullopt;
    return found->second;
}

// Call FindPlace first for a stop_id: adding one twice makes a second place, while the map keeps
// pointing to the first.
std::uint32_t CPlaceTable::AddPlace(const std::optional<std::string>& stopId, const CLayerPoint& firstPoint) {
    const auto place = static_cast<std::uint32_t>(m_places.size());
    m_places.push_back({stopId, firstPoint, {}, 0, {}});
    if (stopId) m_byStopId.emplace(*stopId, place);
    return place;
}

bool CPlaceTable::HasListedLocation(const std::string& stopId) const {
    const auto listing = m_listings.find(stopId);
    return listing != m_listings.end() && listing->second.point.located;
}

// The place must be an index that AddPlace returned.
void CPlaceTable::Vote(std::uint32_t place, const std::string& name) {
    if (name.empty()) return;
    CPlace& voted = m_places[place];
    // Zero votes means no name is held yet; the new name then matches itself below and gets its
    // first vote.
    if (voted.firstNameVotes == 0) voted.firstName = name;
    if (voted.firstName == name) {
        ++voted.firstNameVotes;
        return;
    }
    for (auto& vote : voted.laterVotes) {
        if (m_names[vote.first] == name) {
            ++vote.second;
            return;
        }
    }
    // Each later name is stored once for all places. If another place already brought it in,
    // emplace returns the existing index and m_names does not grow.
    const auto [entry, added] = m_nameIndex.emplace(name, static_cast<std::uint32_t>(m_names.size()));
    if (added) m_names.push_back(name);
    voted.laterVotes.emplace_back(entry->second, 1);
}

void CPlaceTable::List(const std::string& stopId, const std::string& name, const CLayerPoint& point) {
    m_listings.emplace(stopId, CListing{name, point});
}

// The listing's name, else the name most of its records give (the first met
// of those most given), else its stop_id.
std::string CPlaceTable::NameOf(const CPlace& place) const {
    if (place.stopId) {
        const auto listing = m_listings.find(*place.stopId);
        if (listing != m_listings.end() && !listing->second.name.empty()) return listing->second.name;
    }
    if (place.firstNameVotes == 0) return place.stopId ? NormalizeName(*place.stopId) : std::string();
    const std::string* best = &place.firstName;
    std::uint32_t bestVotes = place.firstNameVotes;
    for (const auto& [name, votes] : place.laterVotes) {
        // Strictly greater, so a tie keeps the name met first: votes A, B, B give B by 2 to 1, but
        // A, B, B, A stay with A at 2 to 2.
        if (votes > bestVotes) {
            best = &m_names[name];
            bestVotes = votes;
        }
    }
    return *best;
}

std::vector<CNamedPlace> CPlaceTable::NamedPlaces() const {
    std::vector<CNamedPlace> named;
    named.reserve(m_places.size());
    for (const CPlace& place : m_places) {
        CLayerPoint point = place.point;
        if (place.stopId) {
            const auto listing = m_listings.find(*place.stopId);
            // Name and location are overridden separately: a listing without a location can still
            // name the place, and one without a name can still move it.
            if (listing != m_listings.end() && listing->second.point.located) point = listing->second.point;
        }
        named.push_back({NameOf(place), point.latitude, point.longitude, point.located});
    }
    return named;
}
