// Open addressing with linear probing; the table is kept at most half full.
#include "import/gtfs/id_table.h"

#include <functional>

// Numbers ids by probing a slot array that holds number + 1, with the texts end to end in one
// arena. Find and Add both go through SlotOf, which stops at the id's slot or at the first empty
// one. That search ends only because Add grows the array before it can pass half full. Sizes start
// at 1024 and double, so the mask works as a remainder.
std::size_t CIdTable::SlotOf(std::string_view id) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = std::hash<std::string_view>()(id) & mask;
    while (m_slots[slot] != 0 && Text(m_slots[slot] - 1) != id) slot = (slot + 1) & mask;
    return slot;
}

std::uint32_t CIdTable::Find(std::string_view id) const {
    // Before the first Add there are no slots, and SlotOf's mask would wrap around.
    if (m_slots.empty()) return kNone;
    const std::uint32_t entry = m_slots[SlotOf(id)];
    return entry == 0 ? kNone : entry - 1;
}

void CIdTable::Grow() {
    m_slots.assign(m_slots.empty() ? 1024 : m_slots.size() * 2, 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint32_t number = 0; number < m_offsets.size(); ++number) {
        // The ids are already distinct, so any empty slot will do and no texts are compared.
        std::size_t slot = std::hash<std::string_view>()(Text(number)) & mask;
        while (m_slots[slot] != 0) slot = (slot + 1) & mask;
        m_slots[slot] = number + 1;
    }
}

std::uint32_t CIdTable::Add(std::string_view id, bool& isNew) {
    // The 512th id still fits 1024 slots; the 513th needs 1026 and doubles them. Growing moves
    // entries, so it comes before SlotOf.
    if ((m_offsets.size() + 1) * 2 > m_slots.size()) Grow();
    const std::size_t slot = SlotOf(id);
    isNew = m_slots[slot] == 0;
    if (!isNew) return m_slots[slot] - 1;
    const auto number = static_cast<std::uint32_t>(m_offsets.size());
    m_offsets.push_back(static_cast<std::uint32_t>(m_arena.size()));
    m_lengths.push_back(static_cast<std::uint32_t>(id.size()));
    m_arena.append(id);
    m_slots[slot] = number + 1;
    return number;
}
