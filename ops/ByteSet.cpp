#include "ops/ByteSet.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace listora {
namespace {

constexpr size_t kFirstSlots = 1024;
constexpr unsigned kOffsetBits = 20;
constexpr size_t kBlockBytes = size_t{1} << kOffsetBits; // a member longer than that has a block of its own
constexpr unsigned kPlaceBits = 40;
constexpr uint64_t kPlaceMask = (uint64_t{1} << kPlaceBits) - 1;
constexpr size_t kMostBlocks = size_t{1} << (kPlaceBits - kOffsetBits);

uint64_t hashOf(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

uint64_t tagOf(uint64_t hash)
{
    return hash >> kPlaceBits << kPlaceBits;
}

// The length before the bytes, seven bits a byte: one byte for any member shorter than 128.
size_t lengthFieldSize(size_t length)
{
    size_t size = 1;
    for (; length >= 0x80; length >>= 7)
        ++size;
    return size;
}

char* writeLength(char* at, size_t length)
{
    for (; length >= 0x80; length >>= 7)
        *at++ = static_cast<char>((length & 0x7F) | 0x80);
    *at++ = static_cast<char>(length);
    return at;
}

const char* readLength(const char* at, size_t& length)
{
    length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*at++);
        length |= static_cast<size_t>(b & 0x7F) << shift;
        if (b < 0x80)
            return at;
    }
}

} // namespace

std::string_view ByteSet::memberAt(Slot slot) const
{
    const uint64_t place = (slot & kPlaceMask) - 1;
    const char* at = m_blocks[place >> kOffsetBits].get() + (place & (kBlockBytes - 1));
    size_t length = 0;
    at = readLength(at, length);
    return {at, length};
}

char* ByteSet::payloadOf(Slot slot) const
{
    const std::string_view member = memberAt(slot);
    return const_cast<char*>(member.data() + member.size()); // the blocks are this set's own, never const
}

// The slot that holds the bytes, or the free slot where they belong.
size_t ByteSet::slotIndexOf(std::string_view bytes, uint64_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    const uint64_t tag = tagOf(hash);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = m_slots[i];
        if (slot == 0 || ((slot & ~kPlaceMask) == tag && memberAt(slot) == bytes))
            return i;
    }
}

std::pair<char*, bool> ByteSet::insertWithPayload(std::string_view bytes)
{
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        rehash(m_slots.empty() ? kFirstSlots : m_slots.size() * 2);
    const uint64_t hash = hashOf(bytes);
    Slot& slot = m_slots[slotIndexOf(bytes, hash)];
    if (slot != 0)
        return {payloadOf(slot), false};
    slot = store(bytes, hash);
    ++m_count;
    return {payloadOf(slot), true};
}

const char* ByteSet::findPayload(std::string_view bytes) const
{
    if (m_slots.empty())
        return nullptr;
    const Slot slot = m_slots[slotIndexOf(bytes, hashOf(bytes))];
    return slot == 0 ? nullptr : payloadOf(slot);
}

// Copies the member into the current block, or a new one, where it stays; returns its slot.
ByteSet::Slot ByteSet::store(std::string_view bytes, uint64_t hash)
{
    const size_t size = lengthFieldSize(bytes.size()) + bytes.size() + m_payloadBytes;
    if (m_blocks.empty() || m_blockSize - m_blockUsed < size) {
        if (m_blocks.size() == kMostBlocks)
            throw std::length_error("too many bytes for a byte set");
        m_blockSize = std::max(kBlockBytes, size);
        m_blocks.emplace_back(new char[m_blockSize]);
        m_blockUsed = 0;
    }
    const uint64_t place = (uint64_t{m_blocks.size() - 1} << kOffsetBits) | m_blockUsed;
    char* at = writeLength(m_blocks.back().get() + m_blockUsed, bytes.size());
    std::memcpy(at, bytes.data(), bytes.size());
    std::memset(at + bytes.size(), 0, m_payloadBytes);
    m_blockUsed += size;
    return tagOf(hash) | (place + 1);
}

void ByteSet::reserve(size_t count)
{
    size_t slotCount = kFirstSlots;
    while (slotCount * 3 < count * 4)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

// The slots only know the top of each hash, so every member's hash is taken again from its bytes.
void ByteSet::rehash(size_t slotCount)
{
    std::vector<Slot> old(slotCount);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot moved : old) {
        if (moved == 0)
            continue;
        size_t i = hashOf(memberAt(moved)) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = moved;
    }
}

} // namespace listora
