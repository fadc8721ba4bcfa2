// The pinyin match of one entry: where, among its consuming characters, a
// query can be consumed from the start. A hanzi consumes one of its
// readings, the first letter of one, or "zh", "ch" or "sh" when a reading
// begins with it; an ASCII letter or digit consumes itself; the last
// character that consumes may consume any non-empty beginning of a reading.
// Characters that consume nothing are not in the units at all, so they are
// passed over.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "search/pinyin/entry_units.h"

namespace pinyin {

class CMatcher {
public:
    // query: a pinyin query (NormaliseQuery, IsPinyinQuery).
    explicit CMatcher(std::string_view query);

    // The index of the first unit at which the query matches; -1 when it
    // matches at none.
    int MatchPosition(const CUnit* units, std::size_t nUnits);

private:
    bool MatchesFrom(const CUnit* units, std::size_t nUnits);
    // Adds to m_next every query position that unit's readings can move
    // position pos to; true when one of them consumes the rest of the query.
    bool Step(const char* readings, std::size_t pos);

    void Clear(std::vector<std::uint64_t>& set) { set.assign(set.size(), 0); }
    static bool Has(const std::vector<std::uint64_t>& set, std::size_t pos) {
        return (set[pos / 64] >> (pos % 64)) & 1;
    }
    static void Add(std::vector<std::uint64_t>& set, std::size_t pos) { set[pos / 64] |= std::uint64_t{1} << (pos % 64); }

    std::string_view m_query;
    std::uint64_t m_firstBit;
    // Query positions reached before (m_current) and after (m_next) a unit.
    std::vector<std::uint64_t> m_current;
    std::vector<std::uint64_t> m_next;
};

}  // namespace pinyin
