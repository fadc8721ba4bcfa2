// Directions, loops and the byte order of station names.
#include "search/plans/route_shapes.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "framework/core/exceptions.h"
#include "framework/encoding/mbcs.h"
#include "search/common/search_kinds.h"

namespace {

// Derives per-route direction, loop and length, and per-station name ranks, from the route index
// and table. Synchronize skips the work while table, generation and route count are unchanged, and
// otherwise has Rebuild recompute everything. LegStops then counts the stops of a ride from a
// shape alone.
constexpr char kOpenParen = '(';
constexpr std::string_view kFullWidthOpenParen = "\xA3\xA8";  // "（" in GBK

}  // namespace

CString RouteBaseName(const CString& strName) {
    const std::string_view name = strName.View();
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == kOpenParen || name.compare(i, kFullWidthOpenParen.size(), kFullWidthOpenParen) == 0) break;
        // Stepping by single bytes could find a false "（" across two characters: B0 A3 followed by
        // A8 A1 holds A3 A8 in the middle.
        i += mbcs::CharLength(name, i);
    }
    return i == name.size() ? strName : CString(name.substr(0, i));
}

void CRouteShapes::Synchronize(const CRouteIndex& index, const CRouteTable& table) {
    if (&table == m_pTable && table.GetGeneration() == m_nGeneration && index.GetRouteCount() == m_nRouteCount) {
        return;
    }
    // If the rebuild throws, the null pointer matches no table, so the next call rebuilds instead
    // of trusting half-filled vectors.
    m_pTable = nullptr;  // until the rebuild is whole
    WithLibraryOutOfMemory([&] { Rebuild(index, table); });
    m_pTable = &table;
    m_nGeneration = table.GetGeneration();
    m_nRouteCount = index.GetRouteCount();
}

void CRouteShapes::Rebuild(const CRouteIndex& index, const CRouteTable& table) {
    const int routes = index.GetRouteCount();
    std::vector<CString> baseNames;
    // The map's keys are views into these strings, so the vector must not reallocate while it
    // fills.
    baseNames.reserve(static_cast<std::size_t>(routes));
    std::unordered_map<std::string_view, int> sharing;
    for (int route = 0; route < routes; ++route) {
        baseNames.push_back(RouteBaseName(RouteName(table, route)));
        // A name that begins with a parenthesis has an empty base; such routes are not counted as
        // sharing one.
        if (!baseNames.back().IsEmpty()) ++sharing[baseNames.back().View()];
    }
    m_shapes.assign(static_cast<std::size_t>(routes), CShape());
    for (int route = 0; route < routes; ++route) {
        CShape& shape = m_shapes[static_cast<std::size_t>(route)];
        const CString& base = baseNames[static_cast<std::size_t>(route)];
        // "12(a)" and "12(b)" both have the base "12", counted twice, so both become one-way.
        shape.bOneWay = !base.IsEmpty() && sharing[base.View()] > 1;
        const int* first = index.StopsBegin(route);
        const int count = static_cast<int>(index.StopsEnd(route) - first);
        // A, B, A is a loop of length 2; A, A is too short to be one.
        shape.bLoop = count >= 3 && first[0] == first[count - 1];
        shape.nLength = shape.bLoop ? count - 1 : count;
    }
    std::vector<int> order(static_cast<std::size_t>(index.GetStopCount()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return index.StopName(a).View() < index.StopName(b).View(); });
    m_nameRanks.assign(order.size(), 0);
    // Inverts the sorted order: order {2, 0, 1} gives the ranks {1, 2, 0} by station.
    for (std::size_t rank = 0; rank < order.size(); ++rank) m_nameRanks[static_cast<std::size_t>(order[rank])] = static_cast<int>(rank);
}

int CRouteShapes::LegStops(const CShape& shape, int i, int j) {
    if (!shape.bLoop) {
        if (shape.bOneWay) return j > i ? j - i : -1;
        return j > i ? j - i : i - j;
    }
    const int length = shape.nLength;
    // The added length keeps the remainder from going negative: with length 5, i = 4 and j = 1, -3
    // becomes 2 forward and 3 backward.
    const int forward = ((j - i) % length + length) % length;
    const int backward = (length - forward) % length;
    const int stops = shape.bOneWay ? forward : std::min(forward, backward);
    return stops > 0 ? stops : -1;
}
