// A set of lines known by one form of each, for removing repeats in input order: it holds only each
// kept line's index and a part of its form's hash, 8 bytes a line, and works out an earlier line's
// form again only when the hashes agree.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace listora {

inline uint64_t formHash(std::string_view form)
{
    return std::hash<std::string_view>{}(form);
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
        m_slots.assign(capacity, 0);
    }

    // Adds line `index`, whose form hashes to `hash` (see formHash), unless a line of an equal form is
    // in; true when added. `sameForm(j)` tells whether line j, added before, has the same form.
    template <typename SameForm> bool insert(uint32_t index, uint64_t hash, SameForm&& sameForm)
    {
        const uint64_t tag = hash >> 32;
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = static_cast<size_t>(tag) & mask;; slot = (slot + 1) & mask) {
            const uint64_t entry = m_slots[slot];
            if (entry == 0) {
                m_slots[slot] = tag << 32 | (uint64_t{index} + 1);
                if (++m_size * 4 > m_slots.size() * 3)
                    grow();
                return true;
            }
            if (entry >> 32 == tag && sameForm(static_cast<uint32_t>(entry & 0xFFFFFFFF) - 1))
                return false;
        }
    }

    // Asks for the slot a hash starts at, for an insert to come.
    void prefetch(uint64_t hash) const
    {
        __builtin_prefetch(&m_slots[static_cast<size_t>(hash >> 32) & (m_slots.size() - 1)]);
    }

private:
    // The tag is the high half of the hash, and places a slot: growing needs no form again.
    void grow()
    {
        std::vector<uint64_t> old(m_slots.size() * 2, 0);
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

    std::vector<uint64_t> m_slots; // 0: empty; otherwise the hash's high half, then the index + 1
    size_t m_size = 0;
};

} // namespace listora
