#include "ops/CollatedSet.h"

#include "list/Collation.h"

#include <functional>

namespace listora {

void TCollatedSet::Reserve(size_t count)
{
    size_t slotCount = 16;
    while (slotCount < count * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        Rehash(slotCount);
}

bool TCollatedSet::Insert(std::string_view line)
{
    if ((m_count + 1) * 2 > m_slots.size())
        Rehash(m_slots.empty() ? 16 : m_slots.size() * 2); // at most half full keeps probes short
    m_probe.clear();
    AppendCollationKey(line, m_probe);
    const uint64_t hash = std::hash<std::string_view>()(m_probe);
    TSlot& slot = m_slots[Find(m_probe, hash)];
    if (slot.length != 0)
        return false;
    slot = TSlot{hash, m_keyBytes.size(), static_cast<uint32_t>(m_probe.size())};
    m_keyBytes += m_probe;
    ++m_count;
    return true;
}

bool TCollatedSet::Contains(std::string_view line) const
{
    if (m_count == 0)
        return false;
    m_probe.clear();
    AppendCollationKey(line, m_probe);
    return m_slots[Find(m_probe, std::hash<std::string_view>()(m_probe))].length != 0;
}

size_t TCollatedSet::Find(std::string_view key, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const TSlot& slot = m_slots[i];
        if (slot.length == 0)
            return i;
        if (slot.hash == hash && std::string_view(m_keyBytes).substr(slot.offset, slot.length) == key)
            return i;
    }
}

void TCollatedSet::Rehash(size_t slotCount)
{
    std::vector<TSlot> old = std::move(m_slots);
    m_slots.assign(slotCount, TSlot{});
    const size_t mask = slotCount - 1;
    for (const TSlot& slot : old) {
        if (slot.length == 0)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].length != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

} // namespace listora
