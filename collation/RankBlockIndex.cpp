#include "collation/RankBlockIndex.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace listora {

RankBlockIndex::RankBlockIndex(const uint64_t* records, int64_t first, int64_t last)
    : m_records(records), m_first(first), m_last(last), m_blocks(static_cast<size_t>((last - first) / kBlock + 1)),
      m_leaves(std::bit_ceil(m_blocks)), m_max(2 * m_leaves, 0), m_min(2 * m_leaves, UINT32_MAX)
{
    for (size_t block = 0; block < m_blocks; ++block)
        setLeaf(block);
    for (size_t node = m_leaves - 1; node >= 1; --node) {
        m_max[node] = std::max(m_max[2 * node], m_max[2 * node + 1]);
        m_min[node] = std::min(m_min[2 * node], m_min[2 * node + 1]);
    }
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
    m_max[m_leaves + block] = high;
    m_min[m_leaves + block] = low;
}

void RankBlockIndex::refresh(int64_t index)
{
    const size_t block = blockOf(index);
    setLeaf(block);
    // Above the first node that keeps its bounds, nothing changes.
    for (size_t node = (m_leaves + block) / 2; node >= 1; node /= 2) {
        const uint32_t high = std::max(m_max[2 * node], m_max[2 * node + 1]);
        const uint32_t low = std::min(m_min[2 * node], m_min[2 * node + 1]);
        if (high == m_max[node] && low == m_min[node])
            break;
        m_max[node] = high;
        m_min[node] = low;
    }
}

// Climbs while the subtree holds nothing at or above the rank, stepping to the right neighbour, then descends
// to the leftmost leaf that does. The blocks past the last are padded with rank 0 and never chosen first.
size_t RankBlockIndex::nextBlockAtLeast(size_t block, uint32_t rank) const
{
    if (block >= m_blocks)
        return kNone;
    size_t node = m_leaves + block;
    while (m_max[node] < rank) {
        while (node != 1 && (node & 1) != 0)
            node /= 2;
        if (node == 1)
            return kNone;
        ++node;
    }
    while (node < m_leaves) {
        node *= 2;
        if (m_max[node] < rank)
            ++node;
    }
    const size_t found = node - m_leaves;
    return found < m_blocks ? found : kNone;
}

size_t RankBlockIndex::previousBlockAtMost(size_t block, uint32_t rank) const
{
    size_t node = m_leaves + block;
    while (m_min[node] > rank) {
        while (node != 1 && (node & 1) == 0)
            node /= 2;
        if (node == 1)
            return kNone;
        --node;
    }
    while (node < m_leaves) {
        node = 2 * node + 1;
        if (m_min[node] > rank)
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
