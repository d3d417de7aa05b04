// Cheap, order-exact keys for lines of plain ASCII: each byte becomes its rank in the locale's
// collation of single characters, so comparing rank strings compares the lines as ICU would.
#pragma once

#include <unicode/ucol.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// Learned once per collator. A byte is covered only when ICU gives its folded character exactly one
// collation element with a primary weight no other covered character shares, and no contraction or
// context rule of the locale involves it; then, for strings of covered bytes, ICU's order is the
// lexicographic order of the rank strings (shorter first on a common prefix). A self-check over all
// strings of one and two covered bytes confirms it, and any failure leaves every byte uncovered.
// The same check reads every such string's collation elements: each covered character is one element
// and two of them are their two elements, so the primaries of a text name the only covered line that
// can equal it (see characterOfPrimary).
// A collation element as ucol_next gives it: its primary weight is the upper 16 bits, and a
// continuation (the rest of a longer primary) has both of bits 6 and 7 set.
inline uint16_t primaryOf(int32_t element)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(element) >> 16);
}
inline bool isContinuation(int32_t element)
{
    return (element & 0xC0) == 0xC0;
}

class AsciiCollation
{
public:
    AsciiCollation() = default;
    // `collator` must be set up as the line collation is (strength, alternate handling, reordering).
    explicit AsciiCollation(const UCollator* collator);

    // 1..rankCount() for a covered byte (A-Z share the rank of a-z); 0 when a line holding the byte
    // must be collated by ICU.
    uint8_t rank(unsigned char byte) const { return m_rank[byte]; }
    int rankCount() const { return m_rankCount; }
    // The covered character (lower case) whose element has this primary weight (the upper 16 bits of an
    // element as ucol_next gives it, the element not being a continuation); 0 for none.
    char characterOfPrimary(uint16_t primary) const
    {
        return m_characterOfPrimary.empty() ? 0 : m_characterOfPrimary[primary];
    }
    // Why bytes were left out (empty when all of printable ASCII is covered); for tests and logs.
    const std::string& notes() const { return m_notes; }

private:
    std::array<uint8_t, 256> m_rank{};
    int m_rankCount = 0;
    std::vector<char> m_characterOfPrimary; // by primary; empty when nothing is covered
    std::string m_notes;
};

// The collator of the line collation: the locale (root when ICU has no such locale), Latin first (so
// addresses come before Chinese whatever the locale's own script order), tertiary strength,
// punctuation and spaces not ignorable. The caller closes it.
UCollator* openLineCollator(const std::string& localeId);

} // namespace listora
