// A set of lines known by one form of each, for removing repeats in input order: it holds only each
// kept line's index and a tag of its form (half of the form's hash), 8 bytes a line, and looks at an
// earlier line again only when the tags agree.
#pragma once

#include "memory/LargeArrays.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace listora {

// The tag of a form: the high half of its hash, which places its slot too, so that growing the set
// needs no form again.
inline uint32_t formTag(std::string_view form)
{
    return static_cast<uint32_t>(std::hash<std::string_view>{}(form) >> 32);
}

class DistinctForms
{
public:
    // Room for `expected` distinct lines without growing.
    explicit DistinctForms(size_t expected)
    {
        size_t capacity = 16;
        while (capacity < expected + expected / 3)
            capacity *= 2;
        resizeLarge(m_slots, capacity, uint64_t{0});
    }

    // Adds line `index`, whose form has the tag `tag` (see formTag), unless a line of an equal form is
    // in; true when added. `sameForm(j)` tells whether line j, added before, has the same form.
    template <typename SameForm> bool insert(uint32_t index, uint32_t tag, SameForm&& sameForm)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = static_cast<size_t>(tag) & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = m_slots[slot];
            if (entry == 0) {
                m_slots[slot] = uint64_t{tag} << 32 | (uint64_t{index} + 1);
                if (++m_size * 4 > m_slots.size() * 3)
                    grow();
                return true;
            }
            if (entry >> 32 == tag && sameForm(static_cast<uint32_t>(entry & 0xFFFFFFFF) - 1))
                return false;
        }
    }

    // Asks for the slot a tag starts at, for an insert to come.
    void prefetch(uint32_t tag) const { __builtin_prefetch(&m_slots[size_t{tag} & (m_slots.size() - 1)]); }

private:
    void grow()
    {
        std::vector<uint64_t> old;
        resizeLarge(old, m_slots.size() * 2, uint64_t{0});
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const uint64_t entry : old) {
            if (entry == 0)
                continue;
            size_t slot = static_cast<size_t>(entry >> 32) & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = entry;
        }
    }

    std::vector<uint64_t> m_slots; // 0: empty; otherwise the tag, then the index + 1
    size_t m_size = 0;
};

} // namespace listora
