// Finding e-mail addresses inside arbitrary text, and cleaning a text down to the address alphabet.
#pragma once

#include "list/StringListUnit.h"
#include "ops/ByteIndex.h"
#include "ops/CollatedSet.h"

#include <string>
#include <string_view>

namespace listora {

// The addresses found so far, in the order found. Of two addresses equal under the collation (letter
// case ignored) only the first is kept. Membership is a hash lookup of collation keys, never a scan.
class TFoundAddresses
{
public:
    // Whether an address equal to `text` is in the list.
    bool Contains(std::string_view text) const { return m_members.Contains(text); }
    // Appends the address unless an equal one is already there.
    void AddIfNew(std::string_view address)
    {
        if (m_members.Insert(address))
            m_lines.AddLine(address);
    }

    // Records a candidate as handled; false when it was handled before. A handled candidate can add
    // nothing more: it or its cleaned form is in the list for good.
    bool MarkHandled(std::string_view candidate) { return m_handled.Add(candidate).second; }

    const TStringList& Lines() const { return m_lines; }
    int Count() const { return m_lines.LineCount(); }

private:
    TStringList m_lines;
    TCollatedSet m_members;
    TByteIndex m_handled;
};

// Grows a candidate outward from each "@" of the line, keeps those that pass the candidate tests, cleans
// them and appends the new ones to `found`.
void ScanLineForAddresses(std::string_view line, TFoundAddresses& found);

// The text with "--" and ".." pairs cut out, every byte outside the address alphabet deleted, then one
// leading and one trailing ".", "_" and "-" removed, in that order.
std::string CleanAddress(std::string_view text);

// True when cleaning would leave the line as it is, apart from the blanks at its ends.
bool IsCleanAddress(std::string_view line);

} // namespace listora
