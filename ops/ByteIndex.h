// Numbers distinct byte strings in the order they are first added: a hash set and map in one, for
// membership tests over millions of short strings (addresses, collation keys, domains).
#pragma once

#include "ops/ByteSet.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace listora {

class ByteIndex
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // The number of the bytes, and whether they were new: new bytes get the next number (0, 1, 2, ...).
    std::pair<size_t, bool> add(std::string_view bytes);
    // The number of the bytes, npos when they were never added.
    size_t find(std::string_view bytes) const;
    size_t size() const { return m_members.size(); }
    // Makes room for this many strings without growing the table on the way.
    void reserve(size_t count) { m_members.reserve(count); }

private:
    ByteSet m_members{sizeof(uint32_t)}; // each member's number is its payload
};

} // namespace listora
