// The distinct stop patterns of a feed's trips: each sequence of places is
// kept once and numbered in order of first sight, so that a national feed's
// hundreds of thousands of trips cost one number each, not their rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CStopPatterns {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The number of the pattern places[0..count), added when it is new.
    std::uint32_t Add(const std::uint32_t* places, std::uint32_t count);

    std::size_t Size() const { return m_lengths.size(); }
    std::uint32_t Length(std::uint32_t pattern) const { return m_lengths[pattern]; }
    const std::uint32_t* Places(std::uint32_t pattern) const { return m_places.data() + m_starts[pattern]; }
    // Places held by all patterns together: what the feed's trips cost.
    std::size_t PlaceCount() const { return m_places.size(); }
    void Clear();

private:
    std::size_t SlotOf(const std::uint32_t* places, std::uint32_t count, std::uint64_t hash) const;
    bool Equal(std::uint32_t pattern, const std::uint32_t* places, std::uint32_t count) const;
    void Grow();

    std::vector<std::uint32_t> m_places;  // every pattern's places, one after another
    std::vector<std::size_t> m_starts;    // by pattern: where its places begin
    std::vector<std::uint32_t> m_lengths; // by pattern: how many there are
    std::vector<std::uint64_t> m_hashes;  // by pattern, for growing the table
    std::vector<std::uint32_t> m_slots;   // open addressing: pattern + 1, 0 for empty
};
