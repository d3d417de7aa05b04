/*
 * Counts each removal under its step and each corrected domain, and, when notes are kept, records
 * the line as read with the reason's id; the report's count lines and the notes file are built
 * from these. A note holds only a view of the line, so the text it views must stay alive until
 * lineNotes has run.
 */
#include "ops/CleanOutcome.h"

#include <algorithm>

namespace listora {
namespace {

// Listed in Dropped's order, since reasonOf indexes this array by the step's value: Duplicate,
// value 5, gives kDuplicateLines.
const RemovalReason kStepReasons[kDroppedKinds] = {
    kBlankLines,    kMalformedLines, kRoleAccountLines, kBlockedDomainLines,
    kExcludedLines, kDuplicateLines, kSameDomainLines,
};

// A count as the report shows it: the reason's words, then the number in brackets.
std::string countLine(const Catalogue& texts, const RemovalReason& reason, int count)
{
    // Each count starts with a CR, so a count of 3 reads as CR, the reason's words, then "[3]".
    return '\r' + texts.getText(reason.textKey) + '[' + std::to_string(count) + ']';
}

} // namespace

const RemovalReason& reasonOf(Dropped step)
{
    return kStepReasons[static_cast<size_t>(step)];
}

void CleanOutcome::removed(int index, std::string_view original, Dropped step)
{
    ++m_counts[static_cast<size_t>(step)];
    // The count grows whether or not notes are kept, so the report's numbers do not depend on a
    // notes file being asked for.
    if (m_keepsNotes)
        m_notes.push_back({index, original, reasonOf(step).id});
}

void CleanOutcome::fixed(int index, std::string_view original, std::string_view fixedAddress)
{
    ++m_fixedCount;
    // The fix's reason is its id, a space and the address as written, so the file shows the line
    // as read and the line as corrected side by side.
    if (m_keepsNotes)
        m_notes.push_back({index, original, std::string(kTypoFixedLines.id) + ' ' + std::string(fixedAddress)});
}

std::string CleanOutcome::reasonLines(const Catalogue& texts) const
{
    std::string text;
    for (size_t k = 0; k < kDroppedKinds; ++k)
        if (m_counts[k] > 0)
            text += countLine(texts, kStepReasons[k], m_counts[k]);
    if (m_fixedCount > 0)
        text += countLine(texts, kTypoFixedLines, m_fixedCount);
    return text;
}

void CleanOutcome::orderNotes()
{
    // The stable sort keeps the notes of one index in the order they were made, such as a fix
    // noted before that same line's removal.
    std::stable_sort(m_notes.begin(), m_notes.end(), [](const Note& a, const Note& b) { return a.index < b.index; });
}

std::string CleanOutcome::lineNotes() const
{
    std::string out;
    for (const Note& note : m_notes) {
        out.append(note.original);
        out += '\t';
        out += note.reason;
        out += "\r\n";
    }
    return out;
}

} // namespace listora
