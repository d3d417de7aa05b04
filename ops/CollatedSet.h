// A set of lines in which lines equal under CompareLines are one member.
#pragma once

#include "ops/ByteIndex.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace listora {

// Membership by collation key: equal keys are exactly equal lines, so a test costs one key and one
// hash probe where a sorted list costs a bisection, and adding costs no shift.
class TCollatedSet
{
public:
    void Reserve(size_t count) { m_keys.Reserve(count); }
    // Adds the line; false when an equal line is a member already.
    bool Insert(std::string_view line);
    bool Contains(std::string_view line) const;

private:
    std::string_view KeyOf(std::string_view line) const;

    mutable std::string m_probe; // the key of the line at hand, reused
    TByteIndex m_keys;
};

} // namespace listora
