// Helpers of the indexed engine's tests.
#include "tests/unit/indexed_test_support.h"

#include <memory>

// Gives the indexed engine's tests a host that records requests for working lists and can refuse
// one of them, and builds tables and query texts from one pool of names. AddRandomRoutes,
// StationQueryTexts and RouteQueryTexts all read RandomNetworkNames, so a name added there reaches
// both tables and queries.
bool RecordingSearchHost::SearchObtainWorkingList(std::vector<int>& list, int nCapacity) {
    // Taken before the request is recorded, so the size is this request's number counted from 0,
    // and -1 never matches.
    const bool refuse = static_cast<int>(m_requestedCapacities.size()) == m_nRefuseRequest;
    m_requestedCapacities.push_back(nCapacity);
    if (refuse) return false;
    list.clear();
    list.reserve(static_cast<std::size_t>(nCapacity));
    return true;
}

const RandomNames& RandomNetworkNames() {
    static const RandomNames names{
        {"A", "a", "B", "b", "C", "C ", "D", "E", "F", "甲", "乙", "丙", "$1"},
        {"1", "2", "3", "1", "", "$1", "10", "甲", "A"},
    };
    return names;
}

void AddRandomRoutes(CRouteTable& table, std::mt19937& rng, int nRoutes, bool bEmptyStops) {
    const RandomNames& names = RandomNetworkNames();
    std::uniform_int_distribution<std::size_t> pickStop(0, names.stops.size() - 1);
    std::uniform_int_distribution<std::size_t> pickName(0, names.routes.size() - 1);
    std::uniform_int_distribution<int> pickLength(0, 6);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < nRoutes; ++i) {
        auto route = std::make_unique<CRouteInfo>();
        route->m_strName = CString(names.routes[pickName(rng)]);
        const int length = pickLength(rng);
        for (int s = 0; s < length; ++s) {
            // percent is drawn only when empty names are allowed, so for one seed the flag also
            // changes the random choices that follow.
            const bool empty = bEmptyStops && percent(rng) < 8;
            route->m_arrStops.Add(empty ? CString() : CString(names.stops[pickStop(rng)]));
        }
        table.AppendRoute(std::move(route));
    }
}

std::vector<std::string> StationQueryTexts() {
    std::vector<std::string> texts = RandomNetworkNames().stops;
    texts.push_back("Z");
    texts.push_back("");
    return texts;
}

std::vector<std::string> RouteQueryTexts() {
    std::vector<std::string> texts;
    for (const std::string& name : RandomNetworkNames().routes) {
        // Both "1" entries are skipped because "$1" is added once below; the name "$1" becomes
        // "$$1" here.
        if (name != "1") texts.push_back("$" + name);
    }
    texts.insert(texts.end(), {"$1", "$$1", "$9", "$", "", "1"});
    return texts;
}
