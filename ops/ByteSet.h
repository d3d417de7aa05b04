// A hash set of byte strings held compactly, for membership tests over millions of short strings
// (addresses, collation keys, domains): a member costs its bytes, one byte of length and an 8-byte
// slot at most three quarters full, with no allocation per member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace listora {

class ByteSet
{
public:
    // `payloadBytes` follow each member's bytes, for the owner to keep something of its own there.
    explicit ByteSet(size_t payloadBytes = 0) : m_payloadBytes(payloadBytes) {}

    // Adds the bytes; false when they are a member already.
    bool insert(std::string_view bytes) { return insertWithPayload(bytes).second; }
    bool contains(std::string_view bytes) const { return findPayload(bytes) != nullptr; }
    // Adds the bytes; where their payload lies, and whether they were new (a new payload is zeros).
    std::pair<char*, bool> insertWithPayload(std::string_view bytes);
    // Where the payload of the bytes lies; null when they are not a member.
    const char* findPayload(std::string_view bytes) const;
    size_t size() const { return m_count; }
    // Makes room for this many members without growing the table on the way.
    void reserve(size_t count);

private:
    // A slot holds where its member lies (block and offset, plus one: 0 is a free slot) in its low 40
    // bits and the top 24 bits of the member's hash above them, which rule out most other members
    // without reading their bytes.
    using Slot = uint64_t;

    size_t slotIndexOf(std::string_view bytes, uint64_t hash) const;
    std::string_view memberAt(Slot slot) const;
    char* payloadOf(Slot slot) const;
    Slot store(std::string_view bytes, uint64_t hash);
    void rehash(size_t slotCount);

    std::vector<Slot> m_slots; // open addressing, linear probing; the size is a power of two
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = 0;
    size_t m_blockSize = 0;
    size_t m_count = 0;
    size_t m_payloadBytes;
};

} // namespace listora
