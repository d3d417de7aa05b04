#include "ops/ByteIndex.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace listora {
namespace {

constexpr size_t kFirstSlots = 1024;
constexpr size_t kBlockBytes = size_t{1} << 20;

uint64_t HashOf(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

} // namespace

// The slot that holds the bytes, or the free slot where they belong.
size_t TByteIndex::SlotOf(std::string_view bytes, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const TSlot& slot = m_slots[i];
        if (slot.data == nullptr ||
            (slot.hash == hash && slot.length == bytes.size() && std::memcmp(slot.data, bytes.data(), bytes.size()) == 0))
            return i;
    }
}

std::pair<size_t, bool> TByteIndex::Add(std::string_view bytes)
{
    if ((m_size + 1) * 2 > m_slots.size())
        Grow();
    const uint64_t hash = HashOf(bytes);
    TSlot& slot = m_slots[SlotOf(bytes, hash)];
    if (slot.data != nullptr)
        return {slot.number, false};
    const std::string_view stored = Store(bytes);
    slot = TSlot{stored.data(), static_cast<uint32_t>(stored.size()), static_cast<uint32_t>(m_size), hash};
    return {m_size++, true};
}

size_t TByteIndex::Find(std::string_view bytes) const
{
    if (m_slots.empty())
        return npos;
    const TSlot& slot = m_slots[SlotOf(bytes, HashOf(bytes))];
    return slot.data == nullptr ? npos : slot.number;
}

// A copy of the bytes that stays where it is; never a null pointer, even for no bytes.
std::string_view TByteIndex::Store(std::string_view bytes)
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

void TByteIndex::Grow()
{
    std::vector<TSlot> old(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const TSlot& slot : old) {
        if (slot.data == nullptr)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].data != nullptr)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

} // namespace listora
