// Ids of a feed table (stop_id, trip_id) numbered in order of first sight.
// One lookup per stop_times row would otherwise build a string each time;
// here the texts live in one arena and lookups take views.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CIdTable {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The id's number, or kNone when it was never added.
    std::uint32_t Find(std::string_view id) const;
    // The id's number, added with the next number when it is new; isNew
    // tells which.
    std::uint32_t Add(std::string_view id, bool& isNew);

    std::size_t Size() const { return m_offsets.size(); }
    std::string_view Text(std::uint32_t number) const {
        return std::string_view(m_arena).substr(m_offsets[number], m_lengths[number]);
    }

private:
    std::size_t SlotOf(std::string_view id) const;
    void Grow();

    std::string m_arena;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::uint32_t> m_lengths;
    std::vector<std::uint32_t> m_slots;  // open addressing: number + 1, 0 for empty
};
