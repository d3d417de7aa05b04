// The smallest and largest rank of each block of sort records, kept in two binary trees over the blocks, so
// that a scan for the next record at or above a rank (or the previous one at or below it) skips every block
// that cannot hold it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace listora {

class RankBlockIndex
{
public:
    // Indexes records[first..last]; the records must stay there, and every change to one must be told.
    RankBlockIndex(const uint64_t* records, int64_t first, int64_t last);

    // The first index from `from` on whose rank is at least `rank`, and the last index up to `from` whose
    // rank is at most `rank`. One must exist within the indexed records.
    int64_t nextAtLeast(int64_t from, uint32_t rank) const;
    int64_t previousAtMost(int64_t from, uint32_t rank) const;

    // After the records at `a` and `b` have been exchanged.
    void exchanged(int64_t a, int64_t b);

private:
    static constexpr int64_t kBlock = 32;
    static constexpr size_t kNone = SIZE_MAX;

    size_t blockOf(int64_t index) const { return static_cast<size_t>((index - m_first) / kBlock); }
    int64_t blockStart(size_t block) const { return m_first + static_cast<int64_t>(block) * kBlock; }
    int64_t blockEnd(size_t block) const;
    uint32_t rankAt(int64_t index) const { return static_cast<uint32_t>(m_records[index] >> 32); }
    struct Bounds {
        uint32_t low;
        uint32_t high;
    };
    void setLeaf(size_t block);
    Bounds joined(size_t node) const;
    // After the record at `index`, of rank `oldRank` before, has changed.
    void replaced(int64_t index, uint32_t oldRank);
    size_t nextBlockAtLeast(size_t block, uint32_t rank) const;
    size_t previousBlockAtMost(size_t block, uint32_t rank) const;

    const uint64_t* m_records;
    int64_t m_first;
    int64_t m_last;
    size_t m_blocks;
    size_t m_leaves; // a power of two: node k has children 2k and 2k+1, leaf of block b is m_leaves + b
    std::vector<Bounds> m_bounds;
};

} // namespace listora
