// Numbers distinct byte strings in the order they are first added: a hash set and map in one, for
// membership tests over millions of short strings (addresses, collation keys, domains).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace listora {

class ByteIndex
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // The number of the bytes, and whether they were new: new bytes get the next number (0, 1, 2, ...).
    std::pair<size_t, bool> add(std::string_view bytes);
    // The number of the bytes, npos when they were never added.
    size_t find(std::string_view bytes) const;
    size_t size() const { return m_strings.size(); }
    // Makes room for this many strings without growing the table on the way.
    void reserve(size_t count);

private:
    // A slot is 8 bytes, so the table stays small in the cache; the strings themselves are copied into
    // large blocks, with no allocation or release per string.
    struct Slot {
        uint32_t numberPlusOne = 0; // 0: the slot is free
        uint32_t hash = 0;
    };

    size_t slotOf(std::string_view bytes, uint32_t hash) const;
    std::string_view store(std::string_view bytes);
    void grow();
    void rehash(size_t slotCount);

    std::vector<Slot> m_slots;               // open addressing, linear probing; the size is a power of two
    std::vector<std::string_view> m_strings; // by number
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = 0;
    size_t m_blockSize = 0;
};

} // namespace listora
