// Open addressing with linear probing over the patterns' hashes; the table
// is kept at most half full.
#include "import/gtfs/stop_patterns.h"

#include <algorithm>

namespace {

// Stores each distinct sequence of places once and hands out its number. Add hashes the sequence,
// SlotOf probes for an equal one, and a miss appends the places to one shared array with their
// start, length and hash. The hash depends on order, so a trip and its reverse are normally told
// apart early, but Equal has the last word.
std::uint64_t HashOf(const std::uint32_t* places, std::uint32_t count) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ count;
    for (std::uint32_t i = 0; i < count; ++i) {
        hash = (hash ^ places[i]) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 29;
    }
    return hash;
}

}  // namespace

bool CStopPatterns::Equal(std::uint32_t pattern, const std::uint32_t* places, std::uint32_t count) const {
    // The length is compared first, so std::equal never reads past the stored pattern.
    return m_lengths[pattern] == count && std::equal(places, places + count, Places(pattern));
}

std::size_t CStopPatterns::SlotOf(const std::uint32_t* places, std::uint32_t count, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    while (m_slots[slot] != 0) {
        const std::uint32_t pattern = m_slots[slot] - 1;
        // The full hash is a cheap filter before the places are compared; equal hashes alone do
        // not make a match.
        if (m_hashes[pattern] == hash && Equal(pattern, places, count)) break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

void CStopPatterns::Grow() {
    m_slots.assign(m_slots.empty() ? 256 : m_slots.size() * 2, 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint32_t pattern = 0; pattern < m_lengths.size(); ++pattern) {
        std::size_t slot = static_cast<std::size_t>(m_hashes[pattern]) & mask;
        while (m_slots[slot] != 0) slot = (slot + 1) & mask;
        m_slots[slot] = pattern + 1;
    }
}

std::uint32_t CStopPatterns::Add(const std::uint32_t* places, std::uint32_t count) {
    // The 129th pattern doubles 256 slots to 512. Slots found before growing would be wrong after
    // it.
    if ((m_lengths.size() + 1) * 2 > m_slots.size()) Grow();
    const std::uint64_t hash = HashOf(places, count);
    const std::size_t slot = SlotOf(places, count, hash);
    if (m_slots[slot] != 0) return m_slots[slot] - 1;
    const auto pattern = static_cast<std::uint32_t>(m_lengths.size());
    m_starts.push_back(m_places.size());
    m_lengths.push_back(count);
    m_hashes.push_back(hash);
    // This may move the array, so pointers from Places do not outlive an Add.
    m_places.insert(m_places.end(), places, places + count);
    m_slots[slot] = pattern + 1;
    return pattern;
}

// Numbering starts again at 0, so numbers given out earlier must be dropped too, as
// ReadTripSequences does with patternOfTrip.
void CStopPatterns::Clear() { *this = CStopPatterns(); }
