// Finding e-mail addresses inside arbitrary text, and cleaning a text down to the address alphabet.
#pragma once

#include "list/LineList.h"
#include "ops/CollatedSet.h"

#include <string>
#include <string_view>

namespace listora {

// The addresses found so far, in the order found. Of two addresses equal under the collation (letter
// case ignored) only the first is kept. Membership is a hash lookup (see CollatedSet), never a scan.
class FoundAddresses
{
public:
    // Whether an address equal to `text` is in the list.
    bool contains(std::string_view text) const { return m_members.contains(text); }
    // Appends the address unless an equal one is already there.
    void addIfNew(std::string_view address)
    {
        if (m_members.insert(address)) {
            m_lines.addLine(address);
            ++m_count;
        }
    }
    // Appends the cleaned form of the candidate unless an equal one is already there.
    void addCleanedIfNew(std::string_view candidate);
    // Appends the addresses found since the last move, each followed by CR LF, to `out`, and lets
    // them go from lines().
    void moveNewLinesTo(std::string& out);

    // The addresses found and not moved yet.
    const LineList& lines() const { return m_lines; }
    // Every address found, moved or not.
    int count() const { return m_count; }

private:
    LineList m_lines;
    CollatedSet m_members;
    std::string m_cleaned; // the candidate being cleaned, reused
    int m_count = 0;
};

// Grows a candidate outward from each "@" of the line, keeps those that pass the candidate tests, cleans
// them and appends the new ones to `found`.
void scanLineForAddresses(std::string_view line, FoundAddresses& found);

// The text with "--" and ".." pairs cut out, every byte outside the address alphabet deleted, then one
// leading and one trailing ".", "_" and "-" removed, in that order.
std::string cleanAddress(std::string_view text);
// Appends the cleaned text to `out`, in one pass and with no string of its own.
void appendCleanAddress(std::string_view text, std::string& out);

// True when cleaning would leave the line as it is, apart from the blanks at its ends.
bool isCleanAddress(std::string_view line);

} // namespace listora
