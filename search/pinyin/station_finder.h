// CStationFinder: finds picker entries by pinyin. Its list is the stations
// in order of first appearance, then "$" and each route's name in file
// order, each distinct entry once; each entry's consuming characters are
// worked out once, as its route is added, so a query reads only them.
//
// A pinyin query lists the entries it matches by the position of the first
// matching character among the entry's consuming characters, then by the
// entry's length in characters, then in list order. Any other text lists the
// entries that begin with it as typed (ASCII letter case ignored), in list
// order.
//
// Not thread-safe: one thread at a time (the window's, or the tool's).
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/text.h"
#include "route/route_table.h"
#include "search/pinyin/entry_units.h"

class CStationFinder {
public:
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

    // Adds the route's stations not listed yet and its "$" entry.
    void AddRoute(const CRouteInfo& route);
    // Forgets every entry.
    void Reset();
    // Brings the list up to the table: starts again when the table has been
    // emptied since, then adds the routes appended since. Takes the table's
    // lock while it reads, so the loader may still be appending.
    void CatchUp(const CRouteTable& table);
    // The same for a caller that holds the table's lock already.
    void CatchUpLocked(const CRouteTable& table);

    // At most nLimit entries that the typed text finds, best first.
    std::vector<CString> Find(std::string_view typed, std::size_t nLimit = kAll) const;

    std::size_t GetEntryCount() const { return m_stations.texts.size() + m_routes.texts.size(); }

private:
    struct CSection {
        std::vector<CString> texts;
        std::vector<pinyin::CUnit> units;
        std::vector<std::size_t> firstUnit{0};   // entry i's units: [firstUnit[i], firstUnit[i + 1])
        std::vector<int> lengths;                // in characters
        std::vector<bool> dropped;               // a route entry that a station equals
        void Add(const CString& text);
        void Clear();
    };
    struct CHit {
        int nPosition;
        int nLength;
        std::size_t nListIndex;
    };

    void AddStation(const CString& strStop);
    std::vector<CString> FindPinyin(std::string_view query, std::size_t nLimit) const;
    std::vector<CString> FindBeginning(std::string_view typed, std::size_t nLimit) const;
    const CString& EntryAt(std::size_t nListIndex) const;

    CSection m_stations;
    CSection m_routes;
    std::unordered_map<CString, std::size_t> m_stationIndex;
    std::unordered_map<CString, std::size_t> m_routeIndex;
    // What of the table the list holds: its generation and routes read.
    unsigned long m_nGeneration = 0;
    int m_nRoutesRead = 0;
};
