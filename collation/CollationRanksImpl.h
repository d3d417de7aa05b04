// The ranking of lines (see CollationRanks.h), as templates over the container of lines, so that a
// line list can be ranked in place without a copy of its lines. Included where it is instantiated.
#pragma once

#include "collation/AsciiCollation.h"
#include "collation/CollationRanks.h"
#include "collation/ExactQuickSort.h"
#include "collation/WordRadixSort.h"
#include "memory/LargeArrays.h"

#include "collation/Collation.h"
#include "run/Progress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace listora {
namespace ranking {

constexpr size_t kParallelMinimum = 50000; // below this, a second thread costs more than it saves

// Runs f(0) on this thread and f(1) on another (or both here for small work), passing on the
// progress sink; rethrows the first failure.
template <typename F> void inTwoThreads(size_t amount, F&& f)
{
    if (amount < kParallelMinimum) {
        f(0);
        f(1);
        return;
    }
    std::exception_ptr error;
    ProgressSink* const sink = currentProgressSink();
    std::thread helper([&] {
        const ProgressScope scope(sink);
        try {
            f(1);
        } catch (...) {
            error = std::current_exception();
        }
    });
    try {
        f(0);
    } catch (...) {
        helper.join();
        throw;
    }
    helper.join();
    if (error)
        std::rethrow_exception(error);
}

inline bool isWordMark(unsigned char b)
{
    return b == '-' || b == '\'';
}

// Scans a line once: false when a byte is not covered; else the item with the first two words of the
// line's key (ranks of the line without hyphens and apostrophes, nine 7-bit ranks a word, zero-filled)
// and kHasTail when the line holds a hyphen or apostrophe, so that the whole line decides ties.
inline bool makeAsciiItem(std::string_view text, uint32_t key, const AsciiCollation& ascii, WordItem& item)
{
    uint64_t w[2] = {0, 0};
    int taken = 0;
    bool marks = false;
    for (unsigned char b : text) {
        const uint8_t r = ascii.rank(b);
        if (r == 0)
            return false;
        if (isWordMark(b)) {
            marks = true;
        } else if (taken < 18) {
            w[taken / 9] = w[taken / 9] << 7 | r;
            ++taken;
        }
    }
    for (int k = 0; k < 2; ++k)
        w[k] <<= 7 * (9 - std::clamp(taken - 9 * k, 0, 9));
    item = WordItem{w[0], w[1], key, WordItem::kHasNext | (marks ? WordItem::kHasTail : 0u)};
    return true;
}

// Covered lines as keys (keys are line indexes): the rank string of the line without hyphens and
// apostrophes, then, for ties, the rank string of the whole line, as the line collation orders them.
template <typename Lines> class AsciiKeys
{
public:
    AsciiKeys(const Lines& lines, const AsciiCollation& ascii) : m_lines(lines), m_ascii(ascii) {}

    std::string_view line(uint32_t key) const { return m_lines[key]; }

    uint64_t word(uint32_t key, unsigned level) const
    {
        const std::string_view text = line(key);
        size_t skip = size_t{level} * 9;
        size_t k = 0;
        for (; k < text.size() && skip > 0; ++k)
            if (!isWordMark(static_cast<unsigned char>(text[k])))
                --skip;
        uint64_t w = 0;
        int taken = 0;
        for (; k < text.size() && taken < 9; ++k) {
            const auto b = static_cast<unsigned char>(text[k]);
            if (!isWordMark(b)) {
                w = w << 7 | m_ascii.rank(b);
                ++taken;
            }
        }
        return w << (7 * (9 - taken));
    }
    bool continues(uint64_t word) const { return (word & 0x7F) != 0; }
    int compareTails(uint32_t a, uint32_t b) const { return compareRanks(line(a), line(b), false); }
    int compare(uint32_t a, uint32_t b) const
    {
        const int stripped = compareRanks(line(a), line(b), true);
        return stripped != 0 ? stripped : compareRanks(line(a), line(b), false);
    }
    // Two functions, not one with a stage argument: GCC 12 drops the second prefetch of a merged one.
    void prefetchKey(uint32_t key) const { m_lines.prefetch(key); }
    void prefetchBytes(uint32_t key) const { __builtin_prefetch(m_lines[key].data()); }

private:
    int compareRanks(std::string_view a, std::string_view b, bool stripMarks) const
    {
        size_t i = 0, j = 0;
        for (;;) {
            if (stripMarks) {
                while (i < a.size() && isWordMark(static_cast<unsigned char>(a[i])))
                    ++i;
                while (j < b.size() && isWordMark(static_cast<unsigned char>(b[j])))
                    ++j;
            }
            if (i == a.size() || j == b.size())
                return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
            const int ra = m_ascii.rank(static_cast<unsigned char>(a[i++]));
            const int rb = m_ascii.rank(static_cast<unsigned char>(b[j++]));
            if (ra != rb)
                return ra < rb ? -1 : 1;
        }
    }

    const Lines& m_lines;
    const AsciiCollation& m_ascii;
};

// ICU collation keys (see collationKey) as keys: the stripped part word by word, the whole part as tail.
class IcuKeys
{
public:
    IcuKeys(const std::string& bytes, const std::vector<size_t>& ends) : m_bytes(bytes), m_ends(ends) {}

    std::string_view key(uint32_t k) const
    {
        const size_t start = k == 0 ? 0 : m_ends[k - 1];
        return std::string_view(m_bytes).substr(start, m_ends[k] - start);
    }
    WordItem item(uint32_t k) const
    {
        const std::string_view whole = key(k);
        const bool tail = whole.size() > std::strlen(whole.data()) + 1;
        return WordItem{word(k, 0), word(k, 1), k, WordItem::kHasNext | (tail ? WordItem::kHasTail : 0u)};
    }

    uint64_t word(uint32_t k, unsigned level) const
    {
        const std::string_view whole = key(k);
        const size_t stripped = std::strlen(whole.data()) + 1; // the stripped part ends with its zero byte
        const size_t from = size_t{level} * 8;
        uint64_t w = 0;
        for (size_t i = 0; i < 8; ++i)
            w = w << 8 | (from + i < stripped ? static_cast<unsigned char>(whole[from + i]) : 0);
        return w;
    }
    bool continues(uint64_t word) const { return (word & 0xFF) != 0; }
    int compareTails(uint32_t a, uint32_t b) const { return compareKeys(key(a), key(b)); }
    int compare(uint32_t a, uint32_t b) const { return compareKeys(key(a), key(b)); }
    void prefetchKey(uint32_t) const {} // the keys lie together in line order
    void prefetchBytes(uint32_t) const {}

private:
    const std::string& m_bytes;
    const std::vector<size_t>& m_ends;
};

// Sorts items[0..count) (first words filled in) by key, the two halves of the value range in two threads.
template <typename Source> void sortItems(const Source& source, WordItem* items, size_t count)
{
    const WordRadixSort<Source> sorter(source);
    if (count < kParallelMinimum) {
        sorter.sort(items, count);
        return;
    }
    // Split at a word value near the median by the top 16 bits, so that each thread sorts a range of
    // values of its own and the two results simply follow each other.
    std::vector<uint32_t> histogram(1 << 16);
    for (size_t k = 0; k < count; ++k)
        ++histogram[items[k].word >> 48];
    size_t below = 0;
    size_t split = 0;
    while (split < histogram.size() && below + histogram[split] <= count / 2)
        below += histogram[split++];
    if (below == 0 && split < histogram.size())
        below += histogram[split++]; // one heavy bucket: it forms the first part by itself
    std::partition(items, items + count, [split](const WordItem& item) { return (item.word >> 48) < split; });
    inTwoThreads(count, [&](int part) {
        if (part == 0)
            sorter.sort(items, below);
        else
            sorter.sort(items + below, count - below);
    });
}

// Where each group of equal keys starts among sorted items, and the end as a last entry.
inline std::vector<size_t> groupStarts(const WordItem* items, size_t count)
{
    std::vector<size_t> starts;
    for (size_t k = 0; k < count; ++k)
        if (items[k].flags & WordItem::kStartsGroup)
            starts.push_back(k);
    starts.push_back(count);
    return starts;
}

} // namespace ranking

template <typename Lines> RankedLines rankLines(const Lines& lines, const AsciiCollation& ascii, RankPath path)
{
    const size_t n = lines.size();
    if (n > UINT32_MAX)
        throw std::length_error("too many lines to rank");
    RankedLines result;

    // 1. Each half of the lines in a thread of its own: an item for every covered line, placed from
    // the start of that half (the second half then moves down), and a list of the others.
    const size_t halfLines = n / 2;
    LargeArray<WordItem> items(n); // pages are taken as items are written
    size_t asciiCount = 0;
    std::vector<uint32_t> icuLines[2];
    if (path == RankPath::Automatic && ascii.rankCount() > 0) {
        size_t count[2] = {0, 0};
        ranking::inTwoThreads(n, [&](int half) {
            const size_t first = half == 0 ? 0 : halfLines;
            const size_t last = half == 0 ? halfLines : n;
            WordItem* out = items.data() + first;
            for (size_t i = first; i < last; ++i) {
                if ((i - first) % 65536 == 0)
                    checkpointOfPart(half == 0, Phase::Sorting, 2 * i, n);
                if (ranking::makeAsciiItem(lines[i], static_cast<uint32_t>(i), ascii, *out))
                    ++out;
                else
                    icuLines[half].push_back(static_cast<uint32_t>(i));
            }
            count[half] = static_cast<size_t>(out - (items.data() + first));
        });
        std::memmove(items.data() + count[0], items.data() + halfLines, count[1] * sizeof(WordItem));
        asciiCount = count[0] + count[1];
        // Merging by ICU comparisons pays only while few lines need ICU.
        if ((n - asciiCount) * 8 > n)
            path = RankPath::IcuOnly;
    } else {
        path = RankPath::IcuOnly;
    }
    std::vector<uint32_t> icuLineIndex = std::move(icuLines[0]);
    icuLineIndex.insert(icuLineIndex.end(), icuLines[1].begin(), icuLines[1].end());
    if (path == RankPath::IcuOnly) {
        items = LargeArray<WordItem>();
        asciiCount = 0;
        icuLineIndex.resize(n);
        for (size_t i = 0; i < n; ++i)
            icuLineIndex[i] = static_cast<uint32_t>(i);
    }

    // 2. Covered lines in order, equal ones grouped.
    const ranking::AsciiKeys<Lines> asciiKeys(lines, ascii);
    ranking::sortItems(asciiKeys, items.data(), asciiCount);

    // 3. The other lines by their ICU keys, the same way.
    std::string keyBytes;
    std::vector<size_t> keyEnds;
    {
        std::vector<std::string_view> icuText(icuLineIndex.size());
        for (size_t k = 0; k < icuLineIndex.size(); ++k)
            icuText[k] = lines[icuLineIndex[k]];
        appendCollationKeys(icuText, keyBytes, keyEnds);
    }
    const ranking::IcuKeys icuKeys(keyBytes, keyEnds);
    const size_t icuCount = icuLineIndex.size();
    std::vector<WordItem> icuItems(icuCount);
    for (size_t k = 0; k < icuCount; ++k)
        icuItems[k] = icuKeys.item(static_cast<uint32_t>(k));
    ranking::sortItems(icuKeys, icuItems.data(), icuCount);

    // 4. The rank of each group of equal lines. Without ICU lines the covered groups are ranked in
    // order; otherwise an ICU group finds its place among the covered groups by exponential then
    // binary search with real ICU comparisons, the ICU keys of the few covered lines touched being
    // made on demand. A covered line and an ICU line may be equal (ignorable controls): they then
    // share a rank.
    std::vector<uint32_t> asciiGroupRank; // by the group's ordinal; empty: the ordinal is the rank
    std::vector<uint32_t> icuGroupRank;
    if (icuCount == 0) {
        for (size_t k = 0; k < asciiCount; ++k)
            result.distinct += (items[k].flags & WordItem::kStartsGroup) != 0;
    } else {
        const std::vector<size_t> asciiGroups = ranking::groupStarts(items.data(), asciiCount);
        const std::vector<size_t> icuGroups = ranking::groupStarts(icuItems.data(), icuCount);
        const size_t asciiGroupCount = asciiGroups.size() - 1;
        const size_t icuGroupCount = icuGroups.size() - 1;
        // Where each ICU group goes: the first covered group not below it, and whether it equals it.
        struct Place {
            size_t group;
            bool equal;
        };
        std::vector<Place> places(icuGroupCount);
        using KeyCache = std::unordered_map<size_t, std::string>;
        auto asciiKeyOf = [&](size_t group, KeyCache& made) -> std::string_view {
            auto [it, fresh] = made.try_emplace(group);
            if (fresh)
                appendCollationKey(asciiKeys.line(items[asciiGroups[group]].key), it->second);
            return it->second;
        };
        auto icuKeyOf = [&](size_t g) { return icuKeys.key(icuItems[icuGroups[g]].key); };
        // The first covered group in [low, high) not below the key.
        auto lowerBound = [&](std::string_view key, size_t low, size_t high, KeyCache& made) {
            while (low < high) {
                const size_t mid = low + (high - low) / 2;
                if (compareKeys(asciiKeyOf(mid, made), key) < 0)
                    low = mid + 1;
                else
                    high = mid;
            }
            return low;
        };
        // ICU groups first..last in order, each searched for from where the one before went.
        auto placeGroups = [&](size_t first, size_t last, size_t next, KeyCache& made) {
            for (size_t g = first; g < last; ++g) {
                const std::string_view key = icuKeyOf(g);
                size_t low = next, step = 1, high = next;
                while (high < asciiGroupCount && compareKeys(asciiKeyOf(high, made), key) < 0) {
                    low = high + 1;
                    high += step;
                    step *= 2;
                }
                const size_t at = lowerBound(key, low, std::min(high, asciiGroupCount), made);
                const bool equal = at < asciiGroupCount && compareKeys(asciiKeyOf(at, made), key) == 0;
                places[g] = Place{at, equal};
                next = equal ? at + 1 : at;
            }
        };
        // Two threads each place half of the ICU groups; the second starts where its first group goes.
        KeyCache made[2];
        const size_t halfGroups = icuGroupCount / 2;
        if (icuGroupCount < 64) {
            placeGroups(0, icuGroupCount, 0, made[0]);
        } else {
            const size_t secondStart = lowerBound(icuKeyOf(halfGroups), 0, asciiGroupCount, made[1]);
            ranking::inTwoThreads(ranking::kParallelMinimum, [&](int half) {
                if (half == 0)
                    placeGroups(0, halfGroups, 0, made[0]);
                else
                    placeGroups(halfGroups, icuGroupCount, secondStart, made[1]);
            });
        }
        asciiGroupRank.resize(asciiGroupCount);
        icuGroupRank.resize(icuGroupCount);
        uint32_t rank = 0;
        size_t next = 0; // the first covered group not ranked yet
        for (size_t g = 0; g < icuGroupCount; ++g) {
            for (; next < places[g].group; ++next)
                asciiGroupRank[next] = rank++;
            if (places[g].equal)
                asciiGroupRank[next++] = rank;
            icuGroupRank[g] = rank++;
        }
        for (; next < asciiGroupCount; ++next)
            asciiGroupRank[next] = rank++;
        result.distinct = rank;
    }

    // 5. Every line's record. The covered items in two threads: the second half starts from the
    // number of groups begun in the first.
    std::vector<uint64_t>& records = result.records;
    resizeLarge(records, n);
    const size_t middle = asciiCount / 2;
    size_t groupsBefore = 0;
    for (size_t k = 0; k < middle; ++k)
        groupsBefore += (items[k].flags & WordItem::kStartsGroup) != 0;
    ranking::inTwoThreads(asciiCount, [&](int half) {
        size_t ordinal = half == 0 ? 0 : groupsBefore; // groups begun so far
        for (size_t k = half == 0 ? 0 : middle, end = half == 0 ? middle : asciiCount; k < end; ++k) {
            const WordItem& item = items[k];
            ordinal += (item.flags & WordItem::kStartsGroup) != 0;
            const uint32_t rank =
                asciiGroupRank.empty() ? static_cast<uint32_t>(ordinal - 1) : asciiGroupRank[ordinal - 1];
            records[item.key] = sortRecord(rank, item.key);
        }
    });
    for (size_t k = 0, ordinal = 0; k < icuCount; ++k) {
        ordinal += (icuItems[k].flags & WordItem::kStartsGroup) != 0;
        const uint32_t line = icuLineIndex[icuItems[k].key];
        records[line] = sortRecord(icuGroupRank[ordinal - 1], line);
    }
    return result;
}

} // namespace listora
