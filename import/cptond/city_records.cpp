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

    // The value, empty for an empty one, "[]" or a field the table lacks;
    // valid until the field is read again.
    std::string_view Value(long record, int field) const {
        if (field < 0) return {};
        const std::string_view text = layer->Text(record, field);
        return text == "[]" ? std::string_view() : text;
    }

    // An id is missing, too, when the naming rule would leave nothing of it.
    std::string_view Id(long record, int field) const {
        const std::string_view id = Value(record, field);
        return IsBlankName(id) ? std::string_view() : id;
    }

    void ReadName(long record, int field, std::string& name) const { NormalizeName(Value(record, field), name); }
};

std::optional<std::string> Optional(std::string_view value) {
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

// The end of the run of digits that starts at pos.
std::size_t DigitsFrom(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    return pos;
}

// Digits with an optional fraction, as dBase numeric fields write them.
bool ParseSequence(std::string_view text, double& value) {
    std::size_t end = DigitsFrom(text, 0);
    if (end == 0) return false;
    if (end < text.size() && text[end] == '.') end = DigitsFrom(text, end + 1);
    if (end != text.size()) return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

void ReadStopsUnique(const std::string& path, CPlaceTable& places) {
    COpenLayer unique(path, true);
    const int stopIdField = unique.RequiredField("stop_id");
    const int nameField = unique.RequiredField("stop_cn");
    std::string stopId;
    std::string name;
    for (long record = 0; record < unique.layer->RecordCount(); ++record) {
        if (unique.layer->IsDeleted(record)) continue;
        stopId = unique.Id(record, stopIdField);
        if (stopId.empty() || places.IsListed(stopId)) continue;
        unique.ReadName(record, nameField, name);
        places.List(stopId, name, unique.layer->Point(record));
    }
}

// The route_cn values whose records in the routes layer all have a status
// other than "1".
std::unordered_set<std::string> RoutesNotRunning(const std::string& path) {
    COpenLayer routes(path, false);
    const int nameField = routes.RequiredField("route_cn");
    const int statusField = routes.RequiredField("status");
    std::unordered_map<std::string, bool> running;
    std::string name;
    for (long record = 0; record < routes.layer->RecordCount(); ++record) {
        if (routes.layer->IsDeleted(record)) continue;
        name = routes.Value(record, nameField);
        if (name.empty()) continue;
        running[name] |= routes.layer->Text(record, statusField) == "1";
    }
    std::unordered_set<std::string> notRunning;
    for (const auto& [name, isRunning] : running) {
        if (!isRunning) notRunning.insert(name);
    }
    return notRunning;
}

// The key that groups a record into a direction within one folder.
void SetDirectionKey(std::string_view routeId, std::string_view routeCn, std::string& key) {
    key.clear();
    if (!routeId.empty()) {
        key += 'I';
        key += routeId;
    } else if (!routeCn.empty()) {
        key += 'N';
        key += routeCn;
    }
}

// The strings a record's values are read into live across the loop, so that
// a record allocates nothing once the longest values have been met.
void ReadStops(const std::string& path, CCityRecords& city) {
    COpenLayer stops(path, true);
    const int routeCnField = stops.RequiredField("route_cn");
    const int sequenceField = stops.RequiredField("sequence");
    const int nameField = stops.RequiredField("name_cn");
    const int stopIdField = stops.RequiredField("stop_id");
    const int routeIdField = stops.layer->FieldIndex("route_id");
    std::unordered_map<std::string, std::size_t> directionOfKey;
    std::string key;
    std::string lastKey(1, '\0');  // no key begins with NUL
    std::size_t lastDirection = 0;
    std::string stopId;
    std::string name;
    for (long record = 0; record < stops.layer->RecordCount(); ++record) {
        if (stops.layer->IsDeleted(record)) continue;
        ++city.records;
        stopId = stops.Id(record, stopIdField);
        stops.ReadName(record, nameField, name);
        if (stopId.empty()) ++city.recordsWithoutStopId;
        if (stopId.empty() && name.empty()) continue;
        const std::string_view sequenceText = stops.layer->Text(record, sequenceField);
        CStopVisit visit{0, 0};
        if (!ParseSequence(sequenceText, visit.sequence)) {
            throw CCptondError(CCptondError::badSequence, path, record + 1, std::string(sequenceText));
        }
        const std::string_view routeId = stops.Value(record, routeIdField);
        const std::string_view routeCn = stops.Value(record, routeCnField);
        SetDirectionKey(routeId, routeCn, key);
        if (key != lastKey) {  // a route's records mostly follow one another
            const auto [entry, added] = directionOfKey.emplace(key, city.directions.size());
            if (added) city.directions.push_back({Optional(routeId), Optional(routeCn), {}, false});
            lastDirection = entry->second;
            lastKey.swap(key);
        }
        const std::optional<std::uint32_t> known = stopId.empty() ? std::nullopt : city.places.FindPlace(stopId);
        if (known) {
            visit.place = *known;
        } else {
            const bool listed = !stopId.empty() && city.places.HasListedLocation(stopId);
            visit.place = city.places.AddPlace(Optional(stopId), listed ? CLayerPoint() : stops.layer->Point(record));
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
