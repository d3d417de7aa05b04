// A set of lines in which lines equal under CompareLines are one member.
#pragma once

#include "ops/ByteIndex.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace listora {

// Membership by collation key: equal keys are exactly equal lines, so a test costs one key and one
// hash probe where a sorted list costs a bisection, and adding costs no shift.
class CollatedSet
{
public:
    void reserve(size_t count) { m_keys.reserve(count); }
    // Adds the line; false when an equal line is a member already.
    bool insert(std::string_view line);
    bool contains(std::string_view line) const;

private:
    std::string_view keyOf(std::string_view line) const;

    mutable std::string m_probe; // the key of the line at hand, reused
    ByteIndex m_keys;
};

} // namespace listora
