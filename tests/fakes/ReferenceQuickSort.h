// The list's sorting procedure as written, step by step, over any comparison: the reference that the
// fast sorts must match, order of equal items included.
#pragma once

#include <utility>
#include <vector>

namespace listora::testing {

template <typename T, typename Compare>
void referenceQuickSort(std::vector<T>& items, int left, int right, Compare compare)
{
    int i;
    do {
        i = left;
        int j = right;
        int p = (left + right) / 2;
        do {
            while (compare(items[i], items[p]) < 0)
                ++i;
            while (compare(items[j], items[p]) > 0)
                --j;
            if (i <= j) {
                std::swap(items[i], items[j]);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            referenceQuickSort(items, left, j, compare);
        left = i;
    } while (i < right);
}

} // namespace listora::testing
