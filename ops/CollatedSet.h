// A set of lines in which lines equal under CompareLines are one member.
#pragma once

#include "ops/ByteSet.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace listora {

class AsciiCollation;

// Membership by hash. Lines of bytes the locale's ASCII table covers are equal exactly when their
// lower-cased bytes are, so they are held as those bytes and never reach ICU; any other line is held
// by its collation key and, when a covered line equals it, by that line's bytes too, so that the two
// kinds still meet.
class CollatedSet
{
public:
    CollatedSet();

    void reserve(size_t count) { m_plain.reserve(count); }
    // Adds the line; false when an equal line is a member already.
    bool insert(std::string_view line);
    bool contains(std::string_view line) const;

private:
    // The lower-cased bytes of a covered line in m_probe; false for any other line.
    bool plainForm(std::string_view line) const;
    // The key of an uncovered line in m_probe and, when it has one, its covered twin in m_twin.
    bool keyAndTwin(std::string_view line) const;
    bool holdsKeyOrTwin(bool hasTwin) const;

    std::shared_ptr<const AsciiCollation> m_ascii;
    mutable std::string m_probe; // the form of the line at hand, reused
    mutable std::string m_twin;
    ByteSet m_plain; // lower-cased covered lines, and the twins of the others
    ByteSet m_keys;  // collation keys of lines not covered
};

} // namespace listora
