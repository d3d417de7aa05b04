// Domains with the number of lines that carry each: counting them, merging them into a file of counted
// entries ("@domain,count" lines) and ordering such entries by count.
#pragma once

#include "run/Run.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace listora {

struct DomainCount {
    std::string text; // "@" and the lower-cased domain
    int32_t count = 0;
};

// The domain key of every non-blank line, each once in the form first met, with the number of lines
// whose key is equal to it under the collation; sorted by collation. Reports progress as it walks the lines.
std::vector<DomainCount> countDomains(const LineList& lines, Run& run);

// Turns each line into an entry: the text before its first comma (the whole line without one) and,
// as the tag, the count written after it (the whole line read as a number without one), 0 when that
// is not a whole number.
void readCountedEntries(LineList& entries);

// Adds each domain's count to the first entry equal to it, or appends the domain as a new entry.
void mergeDomainCounts(LineList& entries, const std::vector<DomainCount>& domains);

// Orders the entries by count, smallest first, equal counts by text; each line becomes "text,count".
void orderByCount(LineList& entries);

// `text` with `fill` put in front of it (width - length) times; unchanged when already that wide.
std::string padLeft(std::string_view text, std::string_view fill, int width);

} // namespace listora
