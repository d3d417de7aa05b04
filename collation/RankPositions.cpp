/*
 * Lays a record range out by rank (the upper 32 bits) in counting-sort form and puts each record's
 * number in its lower 32 bits. m_groupStart holds running counts, m_members the numbers grouped by
 * rank, and m_where each number's current offset. exchanged must follow every swap, and
 * restorePayloads puts the lower halves back.
 */
#include "collation/RankPositions.h"

#include <algorithm>

namespace listora {

namespace {

uint32_t rankOf(uint64_t record)
{
    return static_cast<uint32_t>(record >> 32);
}

} // namespace

RankPositions::RankPositions(uint64_t* records, int64_t first, int64_t last)
    : m_records(records), m_first(first), m_last(last)
{
    const size_t count = static_cast<size_t>(last - first + 1);
    uint32_t lowest = UINT32_MAX;
    uint32_t highest = 0;
    for (int64_t k = first; k <= last; ++k) {
        lowest = std::min(lowest, rankOf(records[k]));
        highest = std::max(highest, rankOf(records[k]));
    }
    // Ranks are dense, so a range of the procedure spans about as many ranks as it holds records.
    const uint64_t span = uint64_t{highest} - lowest + 1;
    // 10 records over ranks 5 to 200 span 196, which is above 4*10+64 = 104. So nothing is set up,
    // usable() stays false and every record is left unchanged.
    if (span > 4 * uint64_t{count} + 64)
        return;
    m_lowest = lowest;
    m_groupStart.assign(span + 1, 0);
    for (int64_t k = first; k <= last; ++k)
        ++m_groupStart[rankOf(records[k]) - lowest + 1];
    for (size_t g = 1; g < m_groupStart.size(); ++g)
        m_groupStart[g] += m_groupStart[g - 1];
    m_payload.resize(count);
    m_where.resize(count);
    m_members.resize(count);
    std::vector<uint32_t> next(m_groupStart.begin(), m_groupStart.end() - 1);
    for (size_t n = 0; n < count; ++n) {
        uint64_t& record = records[first + static_cast<int64_t>(n)];
        m_payload[n] = static_cast<uint32_t>(record);
        m_where[n] = static_cast<uint32_t>(n);
        m_members[next[rankOf(record) - lowest]++] = static_cast<uint32_t>(n);
        record = (record & ~uint64_t{UINT32_MAX}) | n;
    }
}

void RankPositions::restorePayloads()
{
    if (!usable())
        return;
    for (int64_t k = m_first; k <= m_last; ++k)
        m_records[k] = (m_records[k] & ~uint64_t{UINT32_MAX}) | m_payload[static_cast<uint32_t>(m_records[k])];
}

uint32_t RankPositions::sortedRankAt(int64_t index) const
{
    // The record numbered at that sorted place has the rank, wherever it lies now.
    return rankOf(m_records[m_first + m_where[m_members[static_cast<size_t>(index - m_first)]]]);
}

size_t RankPositions::countBetween(uint32_t low, uint32_t high) const
{
    // Ranks 3, 3, 5 with lowest 3 give m_groupStart 0, 2, 2, 3, so countBetween(3, 5) is 3 - 0 =
    // 3.
    return m_groupStart[high - m_lowest + 1] - m_groupStart[low - m_lowest];
}

void RankPositions::collect(uint32_t low, uint32_t high, int64_t left, int64_t right, std::vector<int64_t>& out) const
{
    for (uint32_t k = m_groupStart[low - m_lowest], end = m_groupStart[high - m_lowest + 1]; k < end; ++k) {
        const int64_t at = m_first + m_where[m_members[k]];
        if (at >= left && at <= right)
            out.push_back(at);
    }
}

} // namespace listora
