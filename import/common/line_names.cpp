// Line naming rules shared by the importers.
#include "import/common/line_names.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Works on raw UTF-8 bytes: one rule cuts a three-byte marker out of a single name, the other
// counts a whole list of names before changing it.
const std::string kRoad = "\xE8\xB7\xAF";            // 路 in UTF-8
const std::string kFullWidthParen = "\xEF\xBC\x88";  // （ in UTF-8

bool RoadEndsAt(const std::string& name, std::size_t end) {
    return end >= kRoad.size() && name.compare(end - kRoad.size(), kRoad.size(), kRoad) == 0;
}

}  // namespace

std::string WithoutRoadMarker(const std::string& name) {
    // npos is the largest size_t, so min gives the earlier parenthesis, or npos when neither
    // occurs.
    const std::size_t paren = std::min(name.find('('), name.find(kFullWidthParen));
    const std::size_t end = paren == std::string::npos ? name.size() : paren;
    if (!RoadEndsAt(name, end) || name.size() == kRoad.size()) return name;
    return name.substr(0, end - kRoad.size()) + name.substr(end);
}

void MakeLineNamesDistinct(std::vector<std::string>& names, const std::vector<std::optional<std::string>>& suffixes) {
    std::unordered_map<std::string, int> uses;
    for (const std::string& name : names) ++uses[name];
    for (std::size_t i = 0; i < names.size(); ++i) {
        // suffixes is read at the same index, so it needs an entry for each repeated name.
        if (uses[names[i]] > 1 && suffixes[i]) names[i] += "_" + *suffixes[i];
    }
}
