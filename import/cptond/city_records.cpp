// The rules for reading records: values, route directions, sequences,
// places and the routes layer's status.
#include "import/cptond/city_records.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "import/common/name_rules.h"
#include "import/cptond/cptond_error.h"
#include "import/cptond/dbase_layer.h"

namespace {

// A layer and the fields the rules read from it.
struct COpenLayer {
    std::unique_ptr<CDbaseLayer> layer;
    std::string path;

    COpenLayer(const std::string& dbfPath, bool withPoints)
        : layer(OpenDbaseLayer(dbfPath, withPoints)), path(dbfPath) {}

    int RequiredField(const char* name) const {
        const int field = layer->FieldIndex(name);
        if (field < 0) throw CCptondError(CCptondError::missingField, path, 0, name);
        return field;
    }

    // The value, or nothing for an empty one, "[]" or a field the table lacks.
    std::optional<std::string> Value(long record, int field) const {
        if (field < 0) return std::nullopt;
        std::string text = layer->Text(record, field);
        if (text.empty() || text == "[]") return std::nullopt;
        return text;
    }

    // An id is missing, too, when the naming rule would leave nothing of it.
    std::optional<std::string> Id(long record, int field) const {
        std::optional<std::string> id = Value(record, field);
        if (id && NormalizeName(*id).empty()) return std::nullopt;
        return id;
    }

    std::string Name(long record, int field) const {
        const std::optional<std::string> text = Value(record, field);
        return text ? NormalizeName(*text) : std::string();
    }
};

// Digits with an optional fraction, as dBase numeric fields write them.
bool ParseSequence(const std::string& text, double& value) {
    const std::size_t digits = text.find_first_not_of("0123456789");
    if (digits == 0 || text.empty()) return false;
    if (digits != std::string::npos &&
        (text[digits] != '.' || text.find_first_not_of("0123456789", digits + 1) != std::string::npos)) {
        return false;
    }
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

void ReadStopsUnique(const std::string& path, CPlaceTable& places) {
    COpenLayer unique(path, true);
    const int stopIdField = unique.RequiredField("stop_id");
    const int nameField = unique.RequiredField("stop_cn");
    for (long record = 0; record < unique.layer->RecordCount(); ++record) {
        if (unique.layer->IsDeleted(record)) continue;
        const std::optional<std::string> stopId = unique.Id(record, stopIdField);
        if (!stopId || places.IsListed(*stopId)) continue;
        places.List(*stopId, unique.Name(record, nameField), unique.layer->Point(record));
    }
}

// The route_cn values whose records in the routes layer all have a status
// other than "1".
std::unordered_set<std::string> RoutesNotRunning(const std::string& path) {
    COpenLayer routes(path, false);
    const int nameField = routes.RequiredField("route_cn");
    const int statusField = routes.RequiredField("status");
    std::unordered_map<std::string, bool> running;
    for (long record = 0; record < routes.layer->RecordCount(); ++record) {
        if (routes.layer->IsDeleted(record)) continue;
        const std::optional<std::string> name = routes.Value(record, nameField);
        if (!name) continue;
        running[*name] |= routes.layer->Text(record, statusField) == "1";
    }
    std::unordered_set<std::string> notRunning;
    for (const auto& [name, isRunning] : running) {
        if (!isRunning) notRunning.insert(name);
    }
    return notRunning;
}

// The key that groups a record into a direction within one folder.
std::string DirectionKey(const std::optional<std::string>& routeId, const std::optional<std::string>& routeCn) {
    if (routeId) return "I" + *routeId;
    if (routeCn) return "N" + *routeCn;
    return std::string();
}

void ReadStops(const std::string& path, CCityRecords& city) {
    COpenLayer stops(path, true);
    const int routeCnField = stops.RequiredField("route_cn");
    const int sequenceField = stops.RequiredField("sequence");
    const int nameField = stops.RequiredField("name_cn");
    const int stopIdField = stops.RequiredField("stop_id");
    const int routeIdField = stops.layer->FieldIndex("route_id");
    std::unordered_map<std::string, std::size_t> directionOfKey;
    std::string lastKey(1, '\0');  // no key begins with NUL
    std::size_t lastDirection = 0;
    for (long record = 0; record < stops.layer->RecordCount(); ++record) {
        if (stops.layer->IsDeleted(record)) continue;
        ++city.records;
        const std::optional<std::string> stopId = stops.Id(record, stopIdField);
        const std::string name = stops.Name(record, nameField);
        if (!stopId) ++city.recordsWithoutStopId;
        if (!stopId && name.empty()) continue;
        const std::string sequenceText = stops.layer->Text(record, sequenceField);
        CStopVisit visit{0, 0};
        if (!ParseSequence(sequenceText, visit.sequence)) {
            throw CCptondError(CCptondError::badSequence, path, record + 1, sequenceText);
        }
        const std::optional<std::string> routeId = stops.Value(record, routeIdField);
        const std::optional<std::string> routeCn = stops.Value(record, routeCnField);
        std::string key = DirectionKey(routeId, routeCn);
        if (key != lastKey) {  // a route's records mostly follow one another
            const auto [entry, added] = directionOfKey.emplace(key, city.directions.size());
            if (added) city.directions.push_back({routeId, routeCn, {}, false});
            lastDirection = entry->second;
            lastKey = std::move(key);
        }
        const std::optional<std::uint32_t> known = stopId ? city.places.FindPlace(*stopId) : std::nullopt;
        if (known) {
            visit.place = *known;
        } else {
            const bool listed = stopId && city.places.HasListedLocation(*stopId);
            visit.place = city.places.AddPlace(stopId, listed ? CLayerPoint() : stops.layer->Point(record));
        }
        city.places.Vote(visit.place, name);
        city.directions[lastDirection].visits.push_back(visit);
    }
}

}  // namespace

void ReadFolderLayers(const CLayerFiles& files, CCityRecords& city) {
    if (!files.stopsUnique.empty()) ReadStopsUnique(files.stopsUnique, city.places);
    std::unordered_set<std::string> notRunning;
    if (!files.routes.empty()) notRunning = RoutesNotRunning(files.routes);
    const std::size_t first = city.directions.size();
    ReadStops(files.stops, city);
    for (std::size_t i = first; i < city.directions.size(); ++i) {
        CDirection& direction = city.directions[i];
        direction.notRunning = direction.routeCn && notRunning.count(*direction.routeCn) != 0;
    }
}

void SortVisits(CCityRecords& city) {
    for (CDirection& direction : city.directions) {
        std::stable_sort(direction.visits.begin(), direction.visits.end(),
                         [](const CStopVisit& a, const CStopVisit& b) { return a.sequence < b.sequence; });
    }
}
