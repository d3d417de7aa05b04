// Sorting byte-comparable keys eight or nine symbols at a time: each key is read as a sequence of
// 64-bit words, items are radix-sorted in place on one word (most significant byte first), and only
// runs that tie on the whole word go on to the next word. Keys sharing long prefixes (user names,
// domains) thus cost a few passes each, and key bytes are read once per word, not per comparison.
// The sort also marks where each group of equal keys starts, so equal keys need no second pass.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace listora {

struct WordItem {
    static constexpr uint32_t kHasNext = 1;     // `next` holds the word of the level after
    static constexpr uint32_t kHasTail = 2;     // the key goes on after its first part (see the source)
    static constexpr uint32_t kStartsGroup = 4; // set by the sort: the first item of a group of equal keys

    uint64_t word = 0; // the key's word at the level being sorted
    uint64_t next = 0; // its word at the level after, made while the key was at hand
    uint32_t key = 0;  // which key, for the source; handed back in sorted order
    uint32_t flags = 0;
};

// A key is a first part, read word by word, optionally followed by a tail (kHasTail). A key source tells:
//   uint64_t word(uint32_t key, unsigned level) const;   the first part's word at `level`, zero past its end
//   bool continues(uint64_t word) const;                  whether a first part may go on after this word
//   int compareTails(uint32_t a, uint32_t b) const;      order of two keys whose first parts are equal
//   int compare(uint32_t a, uint32_t b) const;           the whole order (keys alike beyond kMaxLevel words)
//   void prefetchKey(uint32_t key) const;                asks early for where the key lies,
//   void prefetchBytes(uint32_t key) const;              and later for its bytes
// Keys without a tail whose first parts are equal are equal.
template <typename Source> class WordRadixSort
{
public:
    explicit WordRadixSort(const Source& source) : m_source(source) {}

    // Sorts items[0..n), whose first words are filled in and whose kStartsGroup flags are clear.
    // Level by level: all runs still tied after one word get their next words in one sweep, so the
    // keys' bytes, which lie anywhere in memory, can be asked for well ahead across runs.
    void sort(WordItem* items, size_t n) const
    {
        std::vector<Run> tied{{0, n}};
        for (unsigned level = 0; !tied.empty(); ++level) {
            if (level > 0)
                fillWords(items, tied, level);
            std::vector<Run> deeper;
            for (const Run& run : tied) {
                WordItem* const part = items + run.first;
                if (level > kMaxLevel) {
                    // Keys this alike are rare; plain comparisons bound the number of sweeps.
                    sortByComparison(part, run.count, [&](uint32_t a, uint32_t b) { return m_source.compare(a, b); });
                    continue;
                }
                radixByWord(part, run.count, 7);
                for (size_t a = 0; a < run.count;) {
                    size_t b = a + 1;
                    while (b < run.count && part[b].word == part[a].word)
                        ++b;
                    if (b - a == 1)
                        part[a].flags |= WordItem::kStartsGroup;
                    else if (m_source.continues(part[a].word))
                        deeper.push_back({run.first + a, b - a});
                    else
                        groupEqualFirstParts(part + a, b - a);
                    a = b;
                }
            }
            tied.swap(deeper);
        }
    }

private:
    struct Run {
        size_t first;
        size_t count;
    };
    static constexpr size_t kRadixMinimum = 64;
    static constexpr unsigned kMaxLevel = 64;
    static constexpr size_t kAhead = 64;

    // Items whose first parts are equal: without tails the keys are equal, else the tails decide.
    void groupEqualFirstParts(WordItem* items, size_t n) const
    {
        if (std::none_of(items, items + n, [](const WordItem& item) { return item.flags & WordItem::kHasTail; }))
            items[0].flags |= WordItem::kStartsGroup;
        else
            sortByComparison(items, n, [&](uint32_t a, uint32_t b) { return m_source.compareTails(a, b); });
    }

    // The words at `level` of every item in the runs; the key bytes are asked for well ahead.
    void fillWords(WordItem* items, const std::vector<Run>& runs, unsigned level) const
    {
        std::vector<size_t> reads; // items whose word must be read from the key
        for (const Run& run : runs)
            for (size_t k = run.first; k < run.first + run.count; ++k) {
                WordItem& item = items[k];
                if (item.flags & WordItem::kHasNext) {
                    item.word = item.next;
                    item.flags &= ~WordItem::kHasNext;
                } else {
                    reads.push_back(k);
                }
            }
        for (size_t r = 0; r < reads.size(); ++r) {
            if (r + kAhead < reads.size())
                m_source.prefetchKey(items[reads[r + kAhead]].key);
            if (r + kAhead / 2 < reads.size())
                m_source.prefetchBytes(items[reads[r + kAhead / 2]].key);
            WordItem& item = items[reads[r]];
            item.word = m_source.word(item.key, level);
        }
    }

    template <typename Compare> static void sortByComparison(WordItem* items, size_t n, Compare compare)
    {
        std::sort(items, items + n, [&](const WordItem& a, const WordItem& b) { return compare(a.key, b.key) < 0; });
        for (size_t k = 0; k < n; ++k)
            if (k == 0 || compare(items[k - 1].key, items[k].key) != 0)
                items[k].flags |= WordItem::kStartsGroup;
    }

    static unsigned digit(const WordItem& item, int shift) { return static_cast<unsigned>(item.word >> shift) & 0xFF; }

    // Most significant byte first, in place (each item is swapped straight into its bucket); small
    // parts by comparison.
    static void radixByWord(WordItem* items, size_t n, int byte)
    {
        if (n < kRadixMinimum) {
            std::sort(items, items + n, [](const WordItem& a, const WordItem& b) { return a.word < b.word; });
            return;
        }
        for (; byte >= 0; --byte) {
            const int shift = 8 * byte;
            std::array<size_t, 256> count{};
            for (size_t k = 0; k < n; ++k)
                ++count[digit(items[k], shift)];
            if (std::find(count.begin(), count.end(), n) != count.end())
                continue; // every item shares this byte
            std::array<size_t, 257> start{};
            for (size_t d = 0; d < 256; ++d)
                start[d + 1] = start[d] + count[d];
            std::array<size_t, 256> next;
            std::copy(start.begin(), start.end() - 1, next.begin());
            for (unsigned d = 0; d < 256; ++d) {
                while (next[d] < start[d + 1]) {
                    WordItem moving = items[next[d]];
                    for (unsigned home = digit(moving, shift); home != d; home = digit(moving, shift))
                        std::swap(moving, items[next[home]++]);
                    items[next[d]++] = moving;
                }
            }
            if (byte > 0)
                for (size_t d = 0; d < 256; ++d)
                    if (count[d] > 1)
                        radixByWord(items + start[d], count[d], byte - 1);
            return;
        }
    }

    const Source& m_source;
};

} // namespace listora
