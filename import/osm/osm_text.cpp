// Lists, roles and names of OSM tags.
#include "import/osm/osm_text.h"

#include <algorithm>

#include "import/common/name_rules.h"
#include "framework/encoding/utf.h"

namespace {

// Turns raw tag text into values the import can compare and show. FirstName chains the helpers:
// FindTag picks the value, WellFormedUtf8 repairs its bytes, and NormalizeName then decides
// whether anything is left to use as a name. List splitting and role matching share Trimmed. The
// roles in this table must be lower case, because IsStopRole folds its input before comparing.
constexpr const char* kStopRoles[] = {
    "stop",          "stop_entry_only", "stop_exit_only", "platform",     "platform_entry_only",
    "platform_exit_only", "forward:stop", "backward:stop", "forward_stop", "backward_stop",
};

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The length of the well-formed sequence at text[pos], or 0.
std::size_t SequenceAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Bytes 0x80 to 0xC1 and from 0xF5 up can't begin a sequence, so they give 0. For the others
    // the lead byte gives only the length; IsValid then judges the whole sequence.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || pos + length > text.size()) return 0;
    return utf8::IsValid(text.substr(pos, length)) ? length : 0;
}

}  // namespace

std::vector<std::string> SplitOsmList(std::string_view list) {
    std::vector<std::string> items;
    // The bound is <= so that an empty last item still ends the loop normally: "bus, ,tram,"
    // yields "bus" and "tram", and the empty piece at start == size is dropped.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = Trimmed(list.substr(start, comma - start));
        if (!item.empty()) items.emplace_back(item);
        start = comma + 1;
    }
    return items;
}

bool IsStopRole(std::string_view role) {
    std::string folded(Trimmed(role));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* stopRole : kStopRoles) {
        if (folded == stopRole) return true;
    }
    return false;
}

// The pointer leads into the tags vector and is good only as long as that is unchanged. With a
// repeated key the first tag wins.
const std::string_view* FindTag(const std::vector<COsmTag>& tags, std::string_view key) {
    for (const COsmTag& tag : tags) {
        if (tag.key == key) return &tag.value;
    }
    return nullptr;
}

std::string WellFormedUtf8(std::string_view text) {
    if (utf8::IsValid(text)) return std::string(text);
    std::string repaired;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = SequenceAt(text, pos);
        if (length == 0) {
            utf8::Append(repaired, 0xFFFD);
            // Advances one byte, not the length the lead promised, so good text after a cut
            // sequence survives: E4 B8 41 becomes two U+FFFD and then "A".
            ++pos;
        } else {
            repaired.append(text, pos, length);
            pos += length;
        }
    }
    return repaired;
}

std::string FirstName(const std::vector<COsmTag>& tags, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const std::string_view* value = FindTag(tags, key);
        if (value == nullptr) continue;
        std::string name = NormalizeName(WellFormedUtf8(*value));
        if (!name.empty()) return name;
    }
    return std::string();
}
