// The handler follows the path from the root to the value at hand in a
// stack of frames, one per open object or array; only the few places a
// location is read from have a name of their own, everything else is
// "other" and passes by. A member given twice counts as given last, as a
// reader that builds the document would have it.
#include "geo/coordinates_text.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "geo/great_circle.h"

namespace {

using Json = nlohmann::json;

// Where an open object or array stands.
enum class Frame { other, root, features, feature, geometry, coordinates, properties };
// What the next value is, given the frame it is in and the member's key.
enum class Slot { other, root, rootType, features, feature, featureType, geometry, geometryType, coordinates,
                  coordinate, properties, name };

struct COpen {
    Frame frame;
    std::string_view key;  // the member being read, for an object; one of the keys below or ""
};

// The keys that matter anywhere; the key of an open object points at one of
// these, so that no key is copied.
constexpr std::string_view kKeys[] = {"type", "features", "geometry", "coordinates", "properties", "name"};

std::string_view KnownKey(const std::string& key) {
    for (const std::string_view known : kKeys) {
        if (key == known) return known;
    }
    return {};
}

// One feature as read so far.
struct CFeatureDraft {
    bool isFeature = false;
    bool isPoint = false;
    bool coordinatesGiven = false;  // "coordinates" held an array
    bool coordinatesBad = false;    // it held something other than numbers
    int coordinateCount = 0;
    double coordinates[2] = {0, 0};
    bool hasName = false;
    std::string name;

    void ResetGeometry() {
        isPoint = false;
        ResetCoordinates();
        coordinatesGiven = false;
    }
    void ResetCoordinates() {
        coordinatesGiven = coordinatesBad = false;
        coordinateCount = 0;
    }
    bool GivesLocation() const {
        return isFeature && isPoint && coordinatesGiven && !coordinatesBad && coordinateCount == 2 && hasName &&
               IsValidLocation(coordinates[1], coordinates[0]);
    }
};

class CCoordinatesHandler : public nlohmann::json_sax<Json> {
public:
    CCoordinatesHandler(const NameToDataFunction& toData, std::unordered_map<std::string, CGeoPoint>& found)
        : m_toData(toData), m_found(found) {}

    bool IsFeatureCollection() const { return m_rootIsObject && m_rootIsCollection && m_featuresIsArray; }
    bool TooDeep() const { return m_tooDeep; }
    std::size_t ErrorPosition() const { return m_errorPosition; }

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Number(value); }
    bool binary(binary_t&) override { return Scalar(); }

    bool string(string_t& value) override {
        switch (NextSlot()) {
            case Slot::rootType: m_rootIsCollection = value == "FeatureCollection"; break;
            case Slot::featureType: m_draft.isFeature = value == "Feature"; break;
            case Slot::geometryType: m_draft.isPoint = value == "Point"; break;
            case Slot::name:
                m_draft.hasName = true;
                m_draft.name = std::move(value);
                break;
            default: Invalidate(NextSlot());
        }
        return true;
    }

    bool start_object(std::size_t) override {
        const Slot slot = NextSlot();
        Frame frame = Frame::other;
        switch (slot) {
            case Slot::root:
                m_rootIsObject = true;
                frame = Frame::root;
                break;
            case Slot::feature:
                m_draft = CFeatureDraft();
                frame = Frame::feature;
                break;
            case Slot::geometry:
                m_draft.ResetGeometry();
                frame = Frame::geometry;
                break;
            case Slot::properties:
                m_draft.hasName = false;
                frame = Frame::properties;
                break;
            default: Invalidate(slot);
        }
        return Push(frame);
    }

    bool start_array(std::size_t) override {
        const Slot slot = NextSlot();
        Frame frame = Frame::other;
        if (slot == Slot::features) {
            // The last "features" given is the collection's.
            m_featuresIsArray = true;
            m_found.clear();
            frame = Frame::features;
        } else if (slot == Slot::coordinates) {
            m_draft.ResetCoordinates();
            m_draft.coordinatesGiven = true;
            frame = Frame::coordinates;
        } else {
            Invalidate(slot);
        }
        return Push(frame);
    }

    bool key(string_t& value) override {
        m_open.back().key = KnownKey(value);
        return true;
    }

    bool end_object() override {
        const Frame closed = m_open.back().frame;
        m_open.pop_back();
        if (closed == Frame::feature) FinishFeature();
        return true;
    }

    bool end_array() override {
        m_open.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        m_errorPosition = position;
        return false;
    }

private:
    Slot NextSlot() const {
        if (m_open.empty()) return Slot::root;
        const COpen& open = m_open.back();
        const std::string_view key = open.key;
        switch (open.frame) {
            case Frame::root:
                return key == "type" ? Slot::rootType : key == "features" ? Slot::features : Slot::other;
            case Frame::features: return Slot::feature;
            case Frame::feature:
                return key == "type"         ? Slot::featureType
                       : key == "geometry"   ? Slot::geometry
                       : key == "properties" ? Slot::properties
                                             : Slot::other;
            case Frame::geometry:
                return key == "type" ? Slot::geometryType : key == "coordinates" ? Slot::coordinates : Slot::other;
            case Frame::coordinates: return Slot::coordinate;
            case Frame::properties: return key == "name" ? Slot::name : Slot::other;
            case Frame::other: return Slot::other;
        }
        return Slot::other;
    }

    // A value of the wrong kind where one that matters was expected.
    void Invalidate(Slot slot) {
        switch (slot) {
            case Slot::rootType: m_rootIsCollection = false; break;
            case Slot::features: m_featuresIsArray = false; m_found.clear(); break;
            case Slot::featureType: m_draft.isFeature = false; break;
            case Slot::geometry: m_draft.ResetGeometry(); break;
            case Slot::geometryType: m_draft.isPoint = false; break;
            case Slot::coordinates: m_draft.ResetCoordinates(); break;
            case Slot::coordinate: m_draft.coordinatesBad = true; break;
            case Slot::properties:
            case Slot::name: m_draft.hasName = false; break;
            default: break;
        }
    }

    bool Scalar() {
        Invalidate(NextSlot());
        return true;
    }

    bool Number(double value) {
        if (NextSlot() != Slot::coordinate) return Scalar();
        if (m_draft.coordinateCount < 2) m_draft.coordinates[m_draft.coordinateCount] = value;
        m_draft.coordinateCount = std::min(m_draft.coordinateCount + 1, 3);
        return true;
    }

    bool Push(Frame frame) {
        if (static_cast<int>(m_open.size()) >= kMaxCoordinatesDepth) {
            m_tooDeep = true;
            return false;
        }
        m_open.push_back({frame, {}});
        return true;
    }

    void FinishFeature() {
        if (!m_draft.GivesLocation()) return;
        std::string data;
        if (!m_toData(m_draft.name, data)) return;
        m_found.try_emplace(std::move(data), CGeoPoint{m_draft.coordinates[1], m_draft.coordinates[0]});
    }

    const NameToDataFunction& m_toData;
    std::unordered_map<std::string, CGeoPoint>& m_found;
    std::vector<COpen> m_open;
    CFeatureDraft m_draft;
    bool m_rootIsObject = false;
    bool m_rootIsCollection = false;
    bool m_featuresIsArray = false;
    bool m_tooDeep = false;
    std::size_t m_errorPosition = 0;
};

// The line of a byte position, counted from 1.
long LineAt(std::string_view bytes, std::size_t position) {
    const std::size_t end = std::min(position, bytes.size());
    return 1 + static_cast<long>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

CCoordinatesText ReadCoordinatesText(std::string_view bytes, const NameToDataFunction& toData) {
    CCoordinatesText result;
    CCoordinatesHandler handler(toData, result.locationOfName);
    // Strict: the whole input is one value, without comments; the reader
    // itself skips a byte-order mark and refuses NaN, Infinity, numbers
    // beyond a double, malformed UTF-8 and unpaired surrogates.
    const bool parsed = Json::sax_parse(bytes.begin(), bytes.end(), &handler, nlohmann::json::input_format_t::json,
                                        true, false);
    if (handler.TooDeep()) {
        result.reason = "数组和对象嵌套超过 " + CString::FromInt(kMaxCoordinatesDepth) + " 层";
    } else if (!parsed) {
        result.reason = "第 " + CString::FromInt(LineAt(bytes, handler.ErrorPosition())) + " 行不是有效的 JSON";
    } else if (!handler.IsFeatureCollection()) {
        result.reason = "不是 GeoJSON 的 FeatureCollection";
    } else {
        result.usable = true;
        return result;
    }
    result.locationOfName.clear();
    return result;
}
