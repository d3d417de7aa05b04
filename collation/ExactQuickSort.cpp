#include "collation/ExactQuickSort.h"

#include "run/Progress.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace listora {
namespace {

using Range = std::pair<int64_t, int64_t>; // first and last index, inclusive, as the procedure keeps them

// A part this large is worth handing to an idle thread.
constexpr int64_t kShareMinimum = 1 << 14;
// Progress is told (and a cancel request noticed) after this many items were scanned.
constexpr uint64_t kItemsPerCheckpoint = 1 << 20;

class SortJob
{
public:
    SortJob(uint64_t* records, size_t count) : m_records(records), m_total(count)
    {
        m_shared.push_back({0, static_cast<int64_t>(count) - 1});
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
    // The list's quicksort step for step, its recursion kept in `pending`. The pivot item moves with the swaps but its
    // rank does not change, so the scans compare against that rank held in a register.
    void sortPart(Range first)
    {
        std::vector<Range> pending{first};
        uint64_t* const r = m_records;
        uint64_t sinceCheckpoint = 0;
        while (!pending.empty()) {
            auto [left, right] = pending.back();
            pending.pop_back();
            int64_t i;
            do {
                i = left;
                int64_t j = right;
                const uint32_t pivot = recordRank(r[(left + right) / 2]);
                do {
                    while (recordRank(r[i]) < pivot)
                        ++i;
                    while (recordRank(r[j]) > pivot)
                        --j;
                    if (i <= j) {
                        if (i != j)
                            std::swap(r[i], r[j]);
                        ++i;
                        --j;
                    }
                } while (i <= j);
                scanned(static_cast<uint64_t>(right - left + 1), sinceCheckpoint);
                if (left < j)
                    defer({left, j}, pending);
                left = i;
            } while (i < right);
        }
    }

    // The left part goes to an idle thread when one waits, else onto this thread's own pile.
    void defer(Range part, std::vector<Range>& pending)
    {
        if (part.second - part.first >= kShareMinimum && m_waiting.load(std::memory_order_relaxed) > 0) {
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
    if (count < 2)
        return;
    SortJob job(records, count);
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
