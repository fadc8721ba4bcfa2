// The pinyin match: one walk over the entry's consuming characters that
// keeps every query position reachable so far, each with the first start
// that reaches it. Starts that meet at one position go on as the first of
// them, since what follows cannot tell them apart; so every (character,
// query position) pair is stepped at most once, and a polyphone's readings
// are all tried without trying each path on its own.
#include "search/pinyin/matcher.h"

#include <algorithm>

namespace pinyin {
namespace {

constexpr int kNone = -1;

bool BeginsWithRetroflex(const char* reading) {
    return (reading[0] == 'z' || reading[0] == 'c' || reading[0] == 's') && reading[1] == 'h';
}

std::size_t LongestReading(const char* readings) {
    std::size_t longest = 0;
    for (const char* reading = readings; *reading != '\0';) {
        std::size_t nReading = 0;
        while (reading[nReading] != '\0' && reading[nReading] != ' ') ++nReading;
        longest = std::max(longest, nReading);
        reading += nReading;
        if (*reading == ' ') ++reading;
    }
    return longest;
}

}  // namespace

void CMatcher::CReached::Reach(std::size_t pos, int start) {
    if (startAt[pos] == kNone) {
        positions.push_back(pos);
        startAt[pos] = start;
    } else if (start < startAt[pos]) {
        startAt[pos] = start;
    }
}

void CMatcher::CReached::Clear() {
    for (const std::size_t pos : positions) startAt[pos] = kNone;
    positions.clear();
}

CMatcher::CMatcher(std::string_view query)
    : m_query(query), m_firstBit(query.empty() ? 0 : InitialBit(query[0])) {
    for (CReached& reached : m_reached) reached.startAt.assign(query.size(), kNone);
}

bool CMatcher::CanSpell(const CUnit* units, std::size_t nUnits) {
    m_spellable.clear();
    // Every consuming character consumes at least one letter.
    if (m_query.size() <= nUnits) return true;
    m_spellable.assign(nUnits + 1, 0);
    for (std::size_t k = nUnits; k-- > 0;) m_spellable[k] = m_spellable[k + 1] + LongestReading(units[k].readings);
    return m_query.size() <= m_spellable[0];
}

int CMatcher::MatchPosition(const CUnit* units, std::size_t nUnits) {
    if (m_query.empty()) return -1;
    // Most entries hold no character that can take the query's first letter.
    const std::size_t first = NextStart(units, nUnits, 0);
    if (first == nUnits || !CanSpell(units, nUnits)) return -1;
    // The first start that can take it usually decides (a query of the whole
    // name): it walks alone, so that such a match costs one walk. Only when
    // it fails do the later starts walk together.
    if (Walk(units, nUnits, first, true) != kNone) return static_cast<int>(first);
    const std::size_t second = NextStart(units, nUnits, first + 1);
    return second == nUnits ? -1 : Walk(units, nUnits, second, false);
}

std::size_t CMatcher::NextStart(const CUnit* units, std::size_t nUnits, std::size_t from) const {
    while (from < nUnits && (units[from].initials & m_firstBit) == 0) ++from;
    return from;
}

int CMatcher::Walk(const CUnit* units, std::size_t nUnits, std::size_t first, bool bOneStart) {
    CReached* current = &m_reached[0];
    CReached* next = &m_reached[1];
    int found = kNone;
    for (std::size_t k = first; k < nUnits; ++k) {
        if (found == kNone && (k == first || !bOneStart) && (units[k].initials & m_firstBit) != 0 && Viable(k, 0)) {
            current->Reach(0, static_cast<int>(k));
        }
        if (current->positions.empty()) {
            if (bOneStart) break;
            continue;
        }
        for (const std::size_t pos : current->positions) {
            const int start = current->startAt[pos];
            if (found != kNone && start >= found) continue;
            if (Step(units[k], k + 1, pos, start, *next)) found = start;
        }
        current->Clear();
        std::swap(current, next);
        // Every consuming character must consume: a position that this one
        // could not move on is gone. Once a match is found, only an earlier
        // start can still better it.
        if (found != kNone && std::none_of(current->positions.begin(), current->positions.end(),
                                           [&](std::size_t pos) { return current->startAt[pos] < found; })) {
            break;
        }
    }
    current->Clear();
    return found;
}

bool CMatcher::Step(const CUnit& unit, std::size_t nextUnit, std::size_t pos, int start, CReached& next) {
    const std::size_t nLeft = m_query.size() - pos;
    bool completes = false;
    const auto reach = [&](std::size_t to) {
        if (Viable(nextUnit, to)) next.Reach(to, start);
    };
    for (const char* reading = unit.readings; *reading != '\0';) {
        std::size_t nCommon = 0;
        std::size_t nReading = 0;
        while (reading[nReading] != '\0' && reading[nReading] != ' ') ++nReading;
        while (nCommon < nReading && nCommon < nLeft && reading[nCommon] == m_query[pos + nCommon]) ++nCommon;
        if (nCommon > 0) {
            // The rest of the query is a beginning of this reading: this
            // character is the last that consumes.
            if (nCommon == nLeft) completes = true;
            else {
                reach(pos + 1);
                if (nCommon == nReading) reach(pos + nReading);
                if (nCommon >= 2 && BeginsWithRetroflex(reading)) reach(pos + 2);
            }
        }
        reading += nReading;
        if (*reading == ' ') ++reading;
    }
    return completes;
}

}  // namespace pinyin
