#include "collation/ExactQuickSort.h"

#include "collation/RankBlockIndex.h"
#include "collation/RankPositions.h"
#include "run/Progress.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace listora {
namespace {

// A range to sort, first and last index inclusive as the procedure keeps them, and how many partitions
// lie between it and the whole array.
struct Range {
    int64_t left;
    int64_t right;
    unsigned depth;
    unsigned lopsided; // passes in a row, down to this range, that left one part under 1/kBalancedFactor
};

// A part this large is worth handing to an idle thread.
constexpr int64_t kShareMinimum = 1 << 14;
// Progress is told (and a cancel request noticed) after this many items were scanned.
constexpr uint64_t kItemsPerCheckpoint = 1 << 20;
// What a pass over an indexed range counts for progress, per exchange: about the records an index step reads.
constexpr uint64_t kDeepPassCost = 64;
// A deep pass visits only the records it can stop at when they are at most this fraction of its range.
constexpr int64_t kFewStopsFactor = 8;
// A deep pass over a range this short or shorter scans it record by record, as it does when each of its parts
// will hold at least this fraction of the range.
constexpr int64_t kIndexedMinimum = 256;
constexpr int64_t kBalancedFactor = 16;
// A range this long after this many lopsided passes in a row is finished as a deep one, whatever its depth.
constexpr unsigned kLopsidedRun = 3;
constexpr int64_t kLopsidedMinimum = 4096;

class SortJob
{
public:
    SortJob(uint64_t* records, size_t count, unsigned depthLimit)
        : m_records(records), m_total(count), m_depthLimit(depthLimit)
    {
        m_shared.push_back({0, static_cast<int64_t>(count) - 1, 0, 0});
    }

    // One worker: takes parts from the shared pile until no part is left and nobody can add one.
    void work(ProgressSink* sink)
    {
        const ProgressScope scope(sink);
        try {
            for (;;) {
                Range range;
                {
                    std::unique_lock lock(m_mutex);
                    ++m_waiting;
                    m_changed.wait(lock, [&] { return !m_shared.empty() || m_busy == 0 || m_failed; });
                    --m_waiting;
                    if (m_failed || m_shared.empty())
                        return;
                    range = m_shared.back();
                    m_shared.pop_back();
                    ++m_busy;
                }
                sortPart(range);
                std::lock_guard lock(m_mutex);
                if (--m_busy == 0)
                    m_changed.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = std::current_exception();
            m_failed = true;
            --m_busy;
            m_changed.notify_all();
        }
    }

    void rethrowFailure()
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    // A scan tells where the left scan stops from i (the right one being at j) and where the right scan stops
    // from j (the left one having set out from `leftFrom` in this step), and makes the exchanges.
    struct PlainScan {
        uint64_t* records;
        int64_t up(int64_t i, int64_t, uint32_t pivot) const
        {
            while (recordRank(records[i]) < pivot)
                ++i;
            return i;
        }
        int64_t down(int64_t j, int64_t, uint32_t pivot) const
        {
            while (recordRank(records[j]) > pivot)
                --j;
            return j;
        }
        void exchange(int64_t i, int64_t j) const { std::swap(records[i], records[j]); }
    };

    // Scans over a deep range: exchanges keep the record positions, and the block index once one was needed.
    struct DeepScan {
        uint64_t* records;
        RankPositions positions;
        Range whole;
        std::optional<RankBlockIndex> index;
        bool indexed = false; // whether this pass scans through the index
        uint64_t moves = 0;
        int64_t up(int64_t i, int64_t j, uint32_t pivot) const
        {
            return indexed ? index->nextAtLeast(i, pivot) : PlainScan{records}.up(i, j, pivot);
        }
        int64_t down(int64_t j, int64_t leftFrom, uint32_t pivot) const
        {
            return indexed ? index->previousAtMost(j, pivot) : PlainScan{records}.down(j, leftFrom, pivot);
        }
        void exchange(int64_t i, int64_t j)
        {
            std::swap(records[i], records[j]);
            if (positions.usable())
                positions.exchanged(i, j);
            if (index)
                index->exchanged(i, j);
            ++moves;
        }
    };

    // A pass that can stop from the left only at the few records not below the pivot's rank, collected in
    // ascending order. Positions the scans have not reached yet are untouched, so in [i, j] those records lie where
    // they were collected; every record past j is not below the pivot (skipped by the right scan or exchanged
    // there), so the left scan stops at j + 1 at the latest.
    struct FewAboveScan {
        DeepScan& deep;
        const std::vector<int64_t>& stops;
        size_t next = 0;
        int64_t up(int64_t i, int64_t j, uint32_t)
        {
            while (next < stops.size() && stops[next] < i)
                ++next;
            return next < stops.size() ? std::min(stops[next], j + 1) : j + 1;
        }
        int64_t down(int64_t j, int64_t leftFrom, uint32_t pivot) const
        {
            return PlainScan{deep.records}.down(j, leftFrom, pivot);
        }
        void exchange(int64_t i, int64_t j) { deep.exchange(i, j); }
    };

    // The mirror image: the right scan can stop only at the few records not above the pivot's rank, collected in
    // descending order, and every record before where the left scan set out in this step is not above it.
    struct FewBelowScan {
        DeepScan& deep;
        const std::vector<int64_t>& stops;
        size_t next = 0;
        int64_t up(int64_t i, int64_t j, uint32_t pivot) const { return PlainScan{deep.records}.up(i, j, pivot); }
        int64_t down(int64_t j, int64_t leftFrom, uint32_t)
        {
            while (next < stops.size() && stops[next] > j)
                ++next;
            return next < stops.size() ? std::max(stops[next], leftFrom - 1) : leftFrom - 1;
        }
        void exchange(int64_t i, int64_t j) { deep.exchange(i, j); }
    };

    // The list's quicksort step for step, its recursion kept in `pending`. A range deeper than the depth limit, or
    // a long one after a run of lopsided passes, is handed, whole, to sortDeepPart.
    void sortPart(Range first)
    {
        std::vector<Range> pending{first};
        uint64_t sinceCheckpoint = 0;
        PlainScan scan{m_records};
        while (!pending.empty()) {
            Range range = pending.back();
            pending.pop_back();
            while (range.left < range.right) {
                const int64_t length = range.right - range.left + 1;
                if (range.depth >= m_depthLimit || (range.lopsided >= kLopsidedRun && length >= kLopsidedMinimum)) {
                    sortDeepPart(range, sinceCheckpoint);
                    break;
                }
                const auto [i, j] = partition(range, scan);
                scanned(static_cast<uint64_t>(length), sinceCheckpoint);
                const int64_t smaller = std::min(j - range.left + 1, range.right - i + 1);
                const unsigned lopsided = smaller * kBalancedFactor < length ? range.lopsided + 1 : 0;
                if (range.left < j)
                    defer({range.left, j, range.depth + 1, lopsided}, pending);
                range = {i, range.right, range.depth + 1, lopsided};
            }
        }
    }

    // The same procedure over a range whose partitions have been lopsided. A pass whose pivot is among the
    // range's few largest (or smallest) ranks can stop only at those records, so it visits just them; any other
    // pass scans with an index that jumps over the blocks that cannot stop it. Either way a pass costs a few
    // steps per record it moves rather than one per record it passes. The range stays on this thread, as its
    // positions and index are not shared.
    void sortDeepPart(Range first, uint64_t& sinceCheckpoint)
    {
        // The payloads are the positions' own until the scan goes, also when cancellation stops the sort midway.
        DeepScan scan{m_records, RankPositions(m_records, first.left, first.right), first, std::nullopt};
        std::vector<int64_t> stops;
        std::vector<Range> pending{first};
        while (!pending.empty()) {
            Range range = pending.back();
            pending.pop_back();
            while (range.left < range.right) {
                const uint64_t movesBefore = scan.moves;
                const auto [i, j] = deepPartition(range, scan, stops);
                scanned(kDeepPassCost * (1 + scan.moves - movesBefore), sinceCheckpoint);
                if (range.left < j)
                    pending.push_back({range.left, j, range.depth + 1, 0});
                range = {i, range.right, range.depth + 1, 0};
            }
        }
    }

    // One pass over a deep range, by whichever way visits fewer records: record by record when both parts are
    // sure to be large or the range is short, through the positions of the few records it can stop at, or else
    // through the block index.
    std::pair<int64_t, int64_t> deepPartition(Range range, DeepScan& scan, std::vector<int64_t>& stops)
    {
        const int64_t length = range.right - range.left + 1;
        scan.indexed = false;
        const RankPositions& positions = scan.positions;
        if (positions.usable()) {
            const uint32_t pivot = recordRank(m_records[(range.left + range.right) / 2]);
            // The left part ends up with every record below the pivot's rank, the right part with every one above.
            const int64_t below = std::max<int64_t>(0, positions.sortedStart(pivot) - range.left);
            const int64_t above = std::max<int64_t>(0, range.right + 1 - positions.sortedEnd(pivot));
            if (std::min(below, above) * kBalancedFactor >= length)
                return partition(range, scan);
            const size_t fromPivotUp = positions.countBetween(pivot, positions.sortedRankAt(range.right));
            const size_t fromPivotDown = positions.countBetween(positions.sortedRankAt(range.left), pivot);
            if (static_cast<int64_t>(std::min(fromPivotUp, fromPivotDown)) * kFewStopsFactor <= length) {
                stops.clear();
                if (fromPivotUp <= fromPivotDown) {
                    positions.collect(pivot, positions.sortedRankAt(range.right), range.left, range.right, stops);
                    std::sort(stops.begin(), stops.end());
                    FewAboveScan few{scan, stops};
                    return partition(range, few);
                }
                positions.collect(positions.sortedRankAt(range.left), pivot, range.left, range.right, stops);
                std::sort(stops.begin(), stops.end(), std::greater<>());
                FewBelowScan few{scan, stops};
                return partition(range, few);
            }
        }
        scan.indexed = length > kIndexedMinimum;
        if (scan.indexed && !scan.index)
            scan.index.emplace(m_records, scan.whole.left, scan.whole.right);
        return partition(range, scan);
    }

    // One pass of the procedure over a range: the scans stop at records not below (from the left) and not above
    // (from the right) the pivot's rank, and exchange them until they cross. The pivot record moves with the
    // exchanges but its rank does not change, so the scans compare against that rank. Returns where the left
    // scan and the right scan ended.
    template <typename Scan> std::pair<int64_t, int64_t> partition(Range range, Scan& scan)
    {
        uint64_t* const r = m_records;
        int64_t i = range.left;
        int64_t j = range.right;
        const uint32_t pivot = recordRank(r[(range.left + range.right) / 2]);
        do {
            const int64_t leftFrom = i;
            i = scan.up(i, j, pivot);
            j = scan.down(j, leftFrom, pivot);
            if (i <= j) {
                if (i != j)
                    scan.exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        return {i, j};
    }

    // The left part goes to an idle thread when one waits, else onto this thread's own pile.
    void defer(Range part, std::vector<Range>& pending)
    {
        if (part.right - part.left >= kShareMinimum && m_waiting.load(std::memory_order_relaxed) > 0) {
            std::lock_guard lock(m_mutex);
            m_shared.push_back(part);
            m_changed.notify_one();
            return;
        }
        pending.push_back(part);
    }

    // Counts scanned items towards the rough progress figure.
    void scanned(uint64_t items, uint64_t& sinceCheckpoint)
    {
        sinceCheckpoint += items;
        if (sinceCheckpoint < kItemsPerCheckpoint)
            return;
        const uint64_t all = m_scanned.fetch_add(sinceCheckpoint, std::memory_order_relaxed) + sinceCheckpoint;
        sinceCheckpoint = 0;
        // Each item is scanned about log2(n) times.
        const uint64_t expected = m_total * std::max<uint64_t>(1, std::bit_width(m_total));
        checkpoint(Phase::Sorting, std::min(all, expected), expected);
    }

    uint64_t* m_records;
    uint64_t m_total;
    unsigned m_depthLimit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Range> m_shared;
    int m_busy = 0;
    std::atomic<int> m_waiting{0};
    bool m_failed = false;
    std::exception_ptr m_error;
    std::atomic<uint64_t> m_scanned{0};
};

} // namespace

void exactQuickSort(uint64_t* records, size_t count, unsigned threads)
{
    // Random input reaches about 3 log2(n) at its deepest, in ranges of a few records; only a run of lopsided
    // partitions takes a large range this deep.
    exactQuickSortPastDepth(records, count, threads, 2 * static_cast<unsigned>(std::bit_width(count)));
}

void exactQuickSortPastDepth(uint64_t* records, size_t count, unsigned threads, unsigned depthLimit)
{
    if (count < 2)
        return;
    SortJob job(records, count, depthLimit);
    ProgressSink* const sink = currentProgressSink();
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && count >= 2 * kShareMinimum; ++t)
        helpers.emplace_back([&job, sink] { job.work(sink); });
    job.work(sink);
    for (std::thread& helper : helpers)
        helper.join();
    job.rethrowFailure();
}

} // namespace listora
