// What a clean removed and fixed, line by line: the counts by reason, the report in the catalogue's
// words, and the file of removed lines with their reasons.
#pragma once

#include "lang/Catalogue.h"
#include "run/Request.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

// The steps that remove lines, in the order they run.
enum class Dropped { Blank, Malformed, Role, BlockedDomain, Excluded, Duplicate, OnePerDomain };
inline constexpr size_t kDroppedKinds = 7;

// The reason a step gives, as results and reports name it.
const RemovalReason& reasonOf(Dropped step);

class CleanOutcome
{
public:
    // Counts only, unless `keepsNotes`: the notes of every line are needed only for a file of them.
    explicit CleanOutcome(bool keepsNotes) : m_keepsNotes(keepsNotes) {}

    // A removed line, by its index in the gathered list, with the line as read.
    void removed(int index, std::string_view original, Dropped step);
    // A line whose domain was corrected: as read, and as written.
    void fixed(int index, std::string_view original, std::string_view fixedAddress);

    int removedCount(Dropped step) const { return m_counts[static_cast<size_t>(step)]; }
    int fixedCount() const { return m_fixedCount; }

    // One note per change, in input order, when kept: what was removed or fixed, and the reason's name.
    struct Note {
        int index;
        std::string_view original;
        std::string reason;
    };
    const std::vector<Note>& notes() const { return m_notes; }
    // Puts the notes in input order, those of one line in the order they were made.
    void orderNotes();

    // The lines that name a count for each reason that removed or fixed any, to follow the standard report.
    std::string reasonLines(const Catalogue& texts) const;
    // The removed and fixed lines, each followed by a tab and its reason, then CR LF.
    std::string lineNotes() const;

private:
    bool m_keepsNotes;
    std::array<int, kDroppedKinds> m_counts{};
    int m_fixedCount = 0;
    std::vector<Note> m_notes;
};

} // namespace listora
