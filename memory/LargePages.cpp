/*
 * Asks the system for large pages over the 2 MiB-aligned part of a region, and allocates byte
 * buffers with that advice applied.
 */
#include "memory/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace listora {

void adviseLargePages(void* start, size_t size)
{
    constexpr uintptr_t kLargePage = 2 << 20;
    if (size < 2 * kLargePage)
        return;
    // Start is rounded up and end down to whole pages: start 0x100000 and size 4 MiB advise
    // 0x200000 to 0x400000.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(start) + size) & ~(kLargePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE); // advice only: may be refused
}

std::unique_ptr<char[]> allocateBytes(size_t size)
{
    std::unique_ptr<char[]> bytes(new char[size]);
    adviseLargePages(bytes.get(), size);
    return bytes;
}

} // namespace listora
