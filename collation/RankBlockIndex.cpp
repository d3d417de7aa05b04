#include "collation/RankBlockIndex.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace listora {

RankBlockIndex::RankBlockIndex(const uint64_t* records, int64_t first, int64_t last)
    : m_records(records), m_first(first), m_last(last), m_blocks(static_cast<size_t>((last - first) / kBlock + 1)),
      m_leaves(std::bit_ceil(m_blocks)), m_bounds(2 * m_leaves, Bounds{UINT32_MAX, 0})
{
    for (size_t block = 0; block < m_blocks; ++block)
        setLeaf(block);
    for (size_t node = m_leaves - 1; node >= 1; --node)
        m_bounds[node] = joined(node);
}

RankBlockIndex::Bounds RankBlockIndex::joined(size_t node) const
{
    const Bounds& left = m_bounds[2 * node];
    const Bounds& right = m_bounds[2 * node + 1];
    return {std::min(left.low, right.low), std::max(left.high, right.high)};
}

int64_t RankBlockIndex::blockEnd(size_t block) const
{
    return std::min(blockStart(block) + kBlock - 1, m_last);
}

void RankBlockIndex::setLeaf(size_t block)
{
    uint32_t high = 0;
    uint32_t low = UINT32_MAX;
    for (int64_t k = blockStart(block), end = blockEnd(block); k <= end; ++k) {
        high = std::max(high, rankAt(k));
        low = std::min(low, rankAt(k));
    }
    m_bounds[m_leaves + block] = {low, high};
}

void RankBlockIndex::exchanged(int64_t a, int64_t b)
{
    if (blockOf(a) == blockOf(b))
        return; // a block's bounds do not depend on where its records lie in it
    replaced(a, rankAt(b));
    replaced(b, rankAt(a));
}

void RankBlockIndex::replaced(int64_t index, uint32_t oldRank)
{
    const size_t block = blockOf(index);
    const uint32_t rank = rankAt(index);
    Bounds& leaf = m_bounds[m_leaves + block];
    if ((oldRank == leaf.low && rank > oldRank) || (oldRank == leaf.high && rank < oldRank)) {
        setLeaf(block); // the record that bounded the block left it
    } else {
        leaf.low = std::min(leaf.low, rank);
        leaf.high = std::max(leaf.high, rank);
    }
    // Above the first node that keeps its bounds, nothing changes.
    for (size_t node = (m_leaves + block) / 2; node >= 1; node /= 2) {
        const Bounds bounds = joined(node);
        if (bounds.low == m_bounds[node].low && bounds.high == m_bounds[node].high)
            break;
        m_bounds[node] = bounds;
    }
}

// Climbs while the subtree holds nothing at or above the rank, stepping to the right neighbour, then descends
// to the leftmost leaf that does. The blocks past the last are padded with rank 0 and never chosen first.
size_t RankBlockIndex::nextBlockAtLeast(size_t block, uint32_t rank) const
{
    if (block >= m_blocks)
        return kNone;
    size_t node = m_leaves + block;
    while (m_bounds[node].high < rank) {
        while (node != 1 && (node & 1) != 0)
            node /= 2;
        if (node == 1)
            return kNone;
        ++node;
    }
    while (node < m_leaves) {
        node *= 2;
        if (m_bounds[node].high < rank)
            ++node;
    }
    const size_t found = node - m_leaves;
    return found < m_blocks ? found : kNone;
}

size_t RankBlockIndex::previousBlockAtMost(size_t block, uint32_t rank) const
{
    size_t node = m_leaves + block;
    while (m_bounds[node].low > rank) {
        while (node != 1 && (node & 1) == 0)
            node /= 2;
        if (node == 1)
            return kNone;
        --node;
    }
    while (node < m_leaves) {
        node = 2 * node + 1;
        if (m_bounds[node].low > rank)
            --node;
    }
    return node - m_leaves;
}

int64_t RankBlockIndex::nextAtLeast(int64_t from, uint32_t rank) const
{
    size_t block = blockOf(from);
    for (int64_t k = from, end = blockEnd(block); k <= end; ++k)
        if (rankAt(k) >= rank)
            return k;
    block = nextBlockAtLeast(block + 1, rank);
    if (block == kNone)
        throw std::logic_error("no record at or above the pivot's rank");
    for (int64_t k = blockStart(block);; ++k)
        if (rankAt(k) >= rank)
            return k;
}

int64_t RankBlockIndex::previousAtMost(int64_t from, uint32_t rank) const
{
    size_t block = blockOf(from);
    for (int64_t k = from, start = blockStart(block); k >= start; --k)
        if (rankAt(k) <= rank)
            return k;
    block = block == 0 ? kNone : previousBlockAtMost(block - 1, rank);
    if (block == kNone)
        throw std::logic_error("no record at or below the pivot's rank");
    for (int64_t k = blockEnd(block);; --k)
        if (rankAt(k) <= rank)
            return k;
}

} // namespace listora
