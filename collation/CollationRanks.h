// Dense ranks of lines under the line collation, so that sorting needs integer comparisons only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace listora {

class AsciiCollation;

// records[i] = sortRecord(rank of line i, i) (see ExactQuickSort.h): lines i and j have the same rank
// exactly when compareLines(lines[i], lines[j]) == 0, and a smaller rank exactly when it is negative.
// Ranks run from 0 to distinct - 1.
struct RankedLines {
    std::vector<uint64_t> records;
    uint32_t distinct = 0;
};

enum class RankPath {
    Automatic, // covered ASCII lines by their rank strings, the others by ICU keys, merged by ICU comparisons
    IcuOnly,   // every line by its ICU key (what the automatic path falls back to)
};

// Lines in a vector of views. Any container of lines will do that offers size(), operator[] giving
// a std::string_view, and prefetch(index) asking early for where line `index` is described.
struct LineViews : std::vector<std::string_view> {
    using std::vector<std::string_view>::vector;
    void prefetch(size_t index) const { __builtin_prefetch(data() + index); }
};

// `ascii` must have been learned from the collator the line collation uses now. Work is shared
// between two threads; progress and cancellation go through the calling thread's progress sink.
// Instantiated for LineViews in CollationRanks.cpp; include CollationRanksImpl.h for other containers.
template <typename Lines>
RankedLines rankLines(const Lines& lines, const AsciiCollation& ascii, RankPath path = RankPath::Automatic);

} // namespace listora
