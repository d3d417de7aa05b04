// The list's one sorting procedure, run over compact records: a record is a rank (high 32 bits) and a
// payload (low 32 bits, usually the item's index), and only ranks are compared.
#pragma once

#include <cstddef>
#include <cstdint>

namespace listora {

inline uint64_t sortRecord(uint32_t rank, uint32_t payload)
{
    return uint64_t{rank} << 32 | payload;
}
inline uint32_t recordPayload(uint64_t record)
{
    return static_cast<uint32_t>(record);
}
inline uint32_t recordRank(uint64_t record)
{
    return static_cast<uint32_t>(record >> 32);
}

// Sorts records[0..count) by rank with exactly the moves of the list's quicksort (Hoare partition
// around the middle item, left part recursed into, right part looped; tests/fakes/ReferenceQuickSort.h
// writes it out plainly), so records of equal rank end in the very order that procedure leaves them. Parts are disjoint
// once split, so up to `threads` threads sort different parts without changing the result. Reports progress and honours
// cancellation through the calling thread's progress sink.
// The procedure is quadratic on some orders (a sorted list twice over, a pivot adversary): past a depth of
// partitions of about 2 log2(count), or after a few lopsided passes in a row, a range is finished with the same
// moves made cheaply: a pass whose pivot is among the range's few largest or smallest ranks visits only the
// records it can stop at, a pass sure to split evenly scans plainly, and any other pass scans with an index that
// skips whole blocks of records, so every input sorts in O(n log² n) at worst with the same result.
void exactQuickSort(uint64_t* records, size_t count, unsigned threads = 2);
// The same with the depth given: 0 indexes every range from the start.
void exactQuickSortPastDepth(uint64_t* records, size_t count, unsigned threads, unsigned depthLimit);

} // namespace listora
