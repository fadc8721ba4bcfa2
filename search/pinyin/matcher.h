// The pinyin match of one entry: where, among its consuming characters, a
// query can be consumed from the start. A hanzi consumes one of its
// readings, the first letter of one, or "zh", "ch" or "sh" when a reading
// begins with it; an ASCII letter or digit consumes itself; the last
// character that consumes may consume any non-empty beginning of a reading.
// Characters that consume nothing are not in the units at all, so they are
// passed over.
#pragma once

#include <cstddef>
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
    // matches at none. Time at most the units times the query's letters.
    int MatchPosition(const CUnit* units, std::size_t nUnits);

private:
    // The query positions reached before one unit, each with the first unit
    // a match through it began at.
    struct CReached {
        std::vector<int> startAt;          // per query position; kNone when not reached
        std::vector<std::size_t> positions;
        void Reach(std::size_t pos, int start);
        void Clear();
    };

    // False when even the units' longest readings together are shorter
    // than the query; else fills m_spellable when the query is longer than
    // the units are many, so that hopeless positions are let go.
    bool CanSpell(const CUnit* units, std::size_t nUnits);
    bool Viable(std::size_t unit, std::size_t pos) const {
        return m_spellable.empty() || m_query.size() - pos <= m_spellable[unit];
    }
    // The first unit from index from on that can take the query's first
    // letter; nUnits when none can.
    std::size_t NextStart(const CUnit* units, std::size_t nUnits, std::size_t from) const;
    // The first start (from unit first on; first alone when bOneStart) at
    // which the query matches, kNone (-1) when none does.
    int Walk(const CUnit* units, std::size_t nUnits, std::size_t first, bool bOneStart);
    // Moves position pos over unit's readings into next; true when one of
    // them consumes the rest of the query.
    bool Step(const CUnit& unit, std::size_t nextUnit, std::size_t pos, int start, CReached& next);

    std::string_view m_query;
    std::uint64_t m_firstBit;
    CReached m_reached[2];  // before the unit stepped, and after it
    // The most letters the units from each index to the end can consume;
    // empty when the query is short enough not to need it.
    std::vector<std::size_t> m_spellable;
};

}  // namespace pinyin
