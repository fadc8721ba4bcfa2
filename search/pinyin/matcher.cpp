// The pinyin match: a walk over the entry's consuming characters that keeps
// every query position reachable so far, so a polyphone's readings are all
// tried without trying each path on its own.
#include "search/pinyin/matcher.h"

namespace pinyin {
namespace {

bool BeginsWithRetroflex(const char* reading) {
    return (reading[0] == 'z' || reading[0] == 'c' || reading[0] == 's') && reading[1] == 'h';
}

}  // namespace

CMatcher::CMatcher(std::string_view query)
    : m_query(query),
      m_firstBit(query.empty() ? 0 : InitialBit(query[0])),
      m_current(query.size() / 64 + 1),
      m_next(query.size() / 64 + 1) {}

int CMatcher::MatchPosition(const CUnit* units, std::size_t nUnits) {
    if (m_query.empty()) return -1;
    for (std::size_t i = 0; i < nUnits; ++i) {
        // Most characters cannot take the query's first letter at all.
        if ((units[i].initials & m_firstBit) == 0) continue;
        if (MatchesFrom(units + i, nUnits - i)) return static_cast<int>(i);
    }
    return -1;
}

bool CMatcher::MatchesFrom(const CUnit* units, std::size_t nUnits) {
    Clear(m_current);
    Add(m_current, 0);
    for (std::size_t k = 0; k < nUnits; ++k) {
        Clear(m_next);
        bool bAny = false;
        for (std::size_t w = 0; w < m_current.size(); ++w) {
            for (std::uint64_t bits = m_current[w]; bits != 0; bits &= bits - 1) {
                const std::size_t pos = w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
                if (Step(units[k].readings, pos)) return true;
            }
        }
        for (std::uint64_t word : m_next) bAny = bAny || word != 0;
        // Every consuming character must consume: with nothing left to
        // reach, no later character can go on.
        if (!bAny) return false;
        m_current.swap(m_next);
    }
    return false;
}

bool CMatcher::Step(const char* readings, std::size_t pos) {
    const std::size_t nLeft = m_query.size() - pos;
    for (const char* reading = readings; *reading != '\0';) {
        std::size_t nCommon = 0;
        std::size_t nReading = 0;
        while (reading[nReading] != '\0' && reading[nReading] != ' ') ++nReading;
        while (nCommon < nReading && nCommon < nLeft && reading[nCommon] == m_query[pos + nCommon]) ++nCommon;
        if (nCommon > 0) {
            // The rest of the query is a beginning of this reading: this
            // character is the last that consumes.
            if (nCommon == nLeft) return true;
            Add(m_next, pos + 1);
            if (nCommon == nReading) Add(m_next, pos + nReading);
            if (nCommon >= 2 && BeginsWithRetroflex(reading)) Add(m_next, pos + 2);
        }
        reading += nReading;
        if (*reading == ' ') ++reading;
    }
    return false;
}

}  // namespace pinyin
