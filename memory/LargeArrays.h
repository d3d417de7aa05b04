// Large arrays that are read in random order (tables, ranks, line lists of millions of items).
#pragma once

#include "memory/LargePages.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace listora {

// Gives an empty vector room for n items, asking for large pages before any page is touched: a random
// access then rarely misses the TLB as well as the cache.
template <typename T> void reserveLarge(std::vector<T>& v, size_t n)
{
    v.reserve(n);
    adviseLargePages(v.data(), v.capacity() * sizeof(T));
}

// Sizes an empty vector to n items in room from reserveLarge.
template <typename T> void resizeLarge(std::vector<T>& v, size_t n, const T& value = T())
{
    reserveLarge(v, n);
    v.resize(n, value);
}

// Zero-filled room for `count` items of a trivially copyable type, with large pages asked for. The
// system hands out such memory untouched, so pages never written cost nothing: room can be reserved
// for the worst case.
template <typename T> class LargeArray
{
public:
    LargeArray() = default;
    explicit LargeArray(size_t count) : m_items(static_cast<T*>(std::calloc(count ? count : 1, sizeof(T))))
    {
        if (!m_items)
            throw std::bad_alloc();
        adviseLargePages(m_items.get(), count * sizeof(T));
    }
    T* data() const { return m_items.get(); }
    T& operator[](size_t k) const { return m_items.get()[k]; }

private:
    struct Free {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T, Free> m_items;
};

} // namespace listora
