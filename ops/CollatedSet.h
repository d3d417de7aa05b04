// A set of lines in which lines equal under CompareLines are one member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Membership by the hash of each line's collation key: equal keys are exactly equal lines, so a test
// costs one key and one probe where a sorted list costs a bisection, and adding costs no shift. The
// keys lie end to end in one block and the table is open-addressed, so a probe touches little memory.
class TCollatedSet
{
public:
    void Reserve(size_t count);
    // Adds the line; false when an equal line is a member already.
    bool Insert(std::string_view line);
    bool Contains(std::string_view line) const;

private:
    struct TSlot {
        uint64_t hash = 0;
        uint64_t offset = 0; // into m_keyBytes
        uint32_t length = 0; // 0: empty (a key is never empty)
    };

    // The slot holding the key, or the empty slot where it belongs.
    size_t Find(std::string_view key, uint64_t hash) const;
    void Rehash(size_t slotCount);

    mutable std::string m_probe; // the key of the line at hand, reused
    std::string m_keyBytes;
    std::vector<TSlot> m_slots;
    size_t m_count = 0;
};

} // namespace listora
