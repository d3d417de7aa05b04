// Where every record of each rank lies in a range of sort records that the quicksort has split off, kept up
// to date through exchanges. A range the procedure made holds the ranks of a stretch of the sorted order, so
// how many records lie at or above (or at or below) a pivot's rank is known without a scan, and a pass that
// can stop at only a few of them visits just those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace listora {

class RankPositions
{
public:
    // Takes over records[first..last]: while it lives, each payload is replaced by the record's own number
    // in the range, through which its position is kept; going, it gives every record its payload back.
    RankPositions(uint64_t* records, int64_t first, int64_t last);
    ~RankPositions() { restorePayloads(); }
    RankPositions(const RankPositions&) = delete;
    RankPositions& operator=(const RankPositions&) = delete;

    // False when the ranks are spread too thinly for their groups to be kept (nothing was taken over then).
    bool usable() const { return !m_groupStart.empty(); }

    // The rank at `index` once records[first..last] are sorted, and where the records of a rank of the range
    // will begin and end (one past) then.
    uint32_t sortedRankAt(int64_t index) const;
    int64_t sortedStart(uint32_t rank) const { return m_first + m_groupStart[rank - m_lowest]; }
    int64_t sortedEnd(uint32_t rank) const { return m_first + m_groupStart[rank - m_lowest + 1]; }
    // How many records of the range have a rank in [low, high].
    size_t countBetween(uint32_t low, uint32_t high) const;
    // Appends the positions within [left, right] of the records whose rank is in [low, high].
    void collect(uint32_t low, uint32_t high, int64_t left, int64_t right, std::vector<int64_t>& out) const;
    // After the records at `a` and `b` have been exchanged.
    void exchanged(int64_t a, int64_t b)
    {
        m_where[static_cast<uint32_t>(m_records[a])] = static_cast<uint32_t>(a - m_first);
        m_where[static_cast<uint32_t>(m_records[b])] = static_cast<uint32_t>(b - m_first);
    }

private:
    void restorePayloads();

    uint64_t* m_records;
    int64_t m_first;
    int64_t m_last;
    uint32_t m_lowest = 0;
    std::vector<uint32_t> m_payload;    // by number: the payload the record came with
    std::vector<uint32_t> m_where;      // by number: where the record lies now, from `first`
    std::vector<uint32_t> m_members;    // numbers grouped by rank, ranks ascending
    std::vector<uint32_t> m_groupStart; // by rank - lowest: where its group begins in m_members; one more at the end
};

} // namespace listora
