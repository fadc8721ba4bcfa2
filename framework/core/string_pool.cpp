// The string pool's table.
#include "framework/core/string_pool.h"

#include <functional>

#include "framework/core/exceptions.h"

CString CStringPool::Intern(std::string_view text) {
    if (text.empty()) return CString();
    // Growing before the probe keeps at least half of the slots free, so the loop below is sure to
    // meet a free one. With 32 texts in 64 slots, 33 * 2 exceeds 64 and the table doubles first.
    if ((m_nCount + 1) * 2 > m_slots.size()) Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(text) & mask;; slot = (slot + 1) & mask) {
        CString& entry = m_slots[slot];
        if (entry.IsEmpty()) {
            entry = CString(text);
            ++m_nCount;
            return entry;
        }
        if (entry.View() == text) return entry;
    }
}

void CStringPool::Clear() {
    m_slots = std::vector<CString>();
    m_nCount = 0;
}

void CStringPool::Grow() {
    std::vector<CString> old;
    // Allocating before the swap leaves the table untouched if memory runs out. Sizes start at 64
    // and double, so they stay powers of two, as the masks need.
    WithLibraryOutOfMemory([&] { old.resize(m_slots.empty() ? 64 : m_slots.size() * 2); });
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (CString& entry : old) {
        if (entry.IsEmpty()) continue;
        std::size_t slot = std::hash<std::string_view>()(entry.View()) & mask;
        while (!m_slots[slot].IsEmpty()) slot = (slot + 1) & mask;
        m_slots[slot] = std::move(entry);
    }
}
