// The finder's list and its two kinds of search.
#include "search/pinyin/station_finder.h"

#include <algorithm>

#include "search/pinyin/matcher.h"
#include "search/pinyin/query_text.h"

// Keeps a deduplicated list of stations and "$" route entries, and answers typed text from it.
// CatchUp feeds table routes through AddRoute, which files each entry's text, length and units in
// parallel vectors. Find then sends a pinyin query to ranked matching and other text to a plain
// scan in list order. Searches see only what the last catch-up read.
void CStationFinder::CSection::Add(const CString& text) {
    texts.push_back(text);
    lengths.push_back(pinyin::AppendUnits(text.View(), units));
    // The leading 0 makes this the entry's end and the next one's start: entries of 3 and 2 units
    // give {0, 3, 5}.
    firstUnit.push_back(units.size());
    dropped.push_back(false);
}

// Assigning a fresh section restores that leading 0, which clearing the vectors one by one would
// lose.
void CStationFinder::CSection::Clear() { *this = CSection(); }

void CStationFinder::AddStation(const CString& strStop) {
    if (m_stationIndex.count(strStop) != 0) return;
    // Taken before Add, the size is the index the new text will get.
    m_stationIndex.emplace(strStop, m_stations.texts.size());
    m_stations.Add(strStop);
    // Stations come first in the list, so a route entry of the same text
    // read earlier is not listed twice.
    const auto route = m_routeIndex.find(strStop);
    // Marked rather than erased, so the indexes held in m_routeIndex and firstUnit stay valid.
    if (route != m_routeIndex.end()) m_routes.dropped[route->second] = true;
}

void CStationFinder::AddRoute(const CRouteInfo& route) {
    // Runs before the duplicate check, so a route with a repeated name still adds its stations.
    for (int s = 0; s < route.m_arrStops.GetSize(); ++s) AddStation(route.m_arrStops.GetAt(s));
    CString strEntry;
    strEntry += kRouteMarker;
    strEntry += route.m_strName;
    if (m_routeIndex.count(strEntry) != 0) return;
    m_routeIndex.emplace(strEntry, m_routes.texts.size());
    m_routes.Add(strEntry);
    if (m_stationIndex.count(strEntry) != 0) m_routes.dropped.back() = true;
}

void CStationFinder::Reset() {
    m_stations.Clear();
    m_routes.Clear();
    m_stationIndex.clear();
    m_routeIndex.clear();
    m_nRoutesRead = 0;
}

void CStationFinder::CatchUp(const CRouteTable& table) {
    CRouteTableLock lock(table.GetTableLock());
    CatchUpLocked(table);
}

void CStationFinder::CatchUpLocked(const CRouteTable& table) {
    // A smaller count also forces a restart, since the routes already read can no longer be a
    // prefix of the table.
    if (table.GetGeneration() != m_nGeneration || table.GetRouteCount() < m_nRoutesRead) {
        Reset();
        m_nGeneration = table.GetGeneration();
    }
    for (; m_nRoutesRead < table.GetRouteCount(); ++m_nRoutesRead) AddRoute(*table.GetRoute(m_nRoutesRead));
}

const CString& CStationFinder::EntryAt(std::size_t nListIndex) const {
    const std::size_t nStations = m_stations.texts.size();
    // With 5 stations, list index 7 is route entry 2.
    return nListIndex < nStations ? m_stations.texts[nListIndex] : m_routes.texts[nListIndex - nStations];
}

std::vector<CString> CStationFinder::Find(std::string_view typed, std::size_t nLimit) const {
    const std::string query = pinyin::NormaliseQuery(typed);
    if (pinyin::IsPinyinQuery(query)) return FindPinyin(query, nLimit);
    // Passes the text as typed, so blanks count here.
    return FindBeginning(typed, nLimit);
}

std::vector<CString> CStationFinder::FindPinyin(std::string_view query, std::size_t nLimit) const {
    pinyin::CMatcher matcher(query);
    std::vector<CHit> hits;
    std::size_t nListIndex = 0;
    for (const CSection* section : {&m_stations, &m_routes}) {
        // The list index advances past dropped entries too, as EntryAt counts them.
        for (std::size_t i = 0; i < section->texts.size(); ++i, ++nListIndex) {
            if (section->dropped[i]) continue;
            const std::size_t first = section->firstUnit[i];
            const int nPosition = matcher.MatchPosition(section->units.data() + first, section->firstUnit[i + 1] - first);
            if (nPosition >= 0) hits.push_back({nPosition, section->lengths[i], nListIndex});
        }
    }
    const auto better = [](const CHit& a, const CHit& b) {
        if (a.nPosition != b.nPosition) return a.nPosition < b.nPosition;
        if (a.nLength != b.nLength) return a.nLength < b.nLength;
        // Partial sorting is not stable, so this tie-break is what keeps list order.
        return a.nListIndex < b.nListIndex;
    };
    const std::size_t nKept = std::min(nLimit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(nKept), hits.end(), better);
    std::vector<CString> found;
    found.reserve(nKept);
    for (std::size_t i = 0; i < nKept; ++i) found.push_back(EntryAt(hits[i].nListIndex));
    return found;
}

std::vector<CString> CStationFinder::FindBeginning(std::string_view typed, std::size_t nLimit) const {
    std::vector<CString> found;
    for (const CSection* section : {&m_stations, &m_routes}) {
        // Reaching the limit among the stations also stops the routes' loop.
        for (std::size_t i = 0; i < section->texts.size() && found.size() < nLimit; ++i) {
            if (!section->dropped[i] && pinyin::BeginsWithTyped(section->texts[i].View(), typed)) {
                found.push_back(section->texts[i]);
            }
        }
    }
    return found;
}
