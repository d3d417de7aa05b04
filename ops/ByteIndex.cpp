#include "ops/ByteIndex.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace listora {
namespace {

constexpr size_t kFirstSlots = 1024;
constexpr size_t kBlockBytes = size_t{1} << 20;

// The slot index and the check before comparing bytes both come from these 32 bits, so that growing
// the table moves slots without reading a string again.
uint32_t hashOf(std::string_view bytes)
{
    return static_cast<uint32_t>(std::hash<std::string_view>{}(bytes) >> 32);
}

} // namespace

// The slot that holds the bytes, or the free slot where they belong.
size_t ByteIndex::slotOf(std::string_view bytes, uint32_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.numberPlusOne == 0 || (slot.hash == hash && m_strings[slot.numberPlusOne - 1] == bytes))
            return i;
    }
}

std::pair<size_t, bool> ByteIndex::add(std::string_view bytes)
{
    if ((m_strings.size() + 1) * 2 > m_slots.size())
        grow();
    const uint32_t hash = hashOf(bytes);
    Slot& slot = m_slots[slotOf(bytes, hash)];
    if (slot.numberPlusOne != 0)
        return {slot.numberPlusOne - 1, false};
    m_strings.push_back(store(bytes));
    slot = Slot{static_cast<uint32_t>(m_strings.size()), hash};
    return {m_strings.size() - 1, true};
}

size_t ByteIndex::find(std::string_view bytes) const
{
    if (m_slots.empty())
        return npos;
    const Slot& slot = m_slots[slotOf(bytes, hashOf(bytes))];
    return slot.numberPlusOne == 0 ? npos : slot.numberPlusOne - 1;
}

// A copy of the bytes that stays where it is; never a null pointer, even for no bytes.
std::string_view ByteIndex::store(std::string_view bytes)
{
    if (m_blocks.empty() || m_blockSize - m_blockUsed < bytes.size()) {
        m_blockSize = std::max(kBlockBytes, bytes.size());
        m_blocks.emplace_back(new char[m_blockSize]);
        m_blockUsed = 0;
    }
    char* at = m_blocks.back().get() + m_blockUsed;
    std::memcpy(at, bytes.data(), bytes.size());
    m_blockUsed += bytes.size();
    return {at, bytes.size()};
}

void ByteIndex::reserve(size_t count)
{
    size_t slotCount = kFirstSlots;
    while (slotCount < count * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
    m_strings.reserve(count);
}

void ByteIndex::grow()
{
    rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
}

void ByteIndex::rehash(size_t slotCount)
{
    std::vector<Slot> old(slotCount);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& moved : old) {
        if (moved.numberPlusOne == 0)
            continue;
        size_t i = moved.hash & mask;
        while (m_slots[i].numberPlusOne != 0)
            i = (i + 1) & mask;
        m_slots[i] = moved;
    }
}

} // namespace listora
