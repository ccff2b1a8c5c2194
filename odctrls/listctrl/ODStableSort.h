// A bottom-up merge sort: entries that compare equal keep their order, and a
// comparison that contradicts itself still leaves a permutation of the input.
#pragma once

#include <algorithm>
#include <vector>

template <typename T, typename Before>
void ODStableSort(std::vector<T>& run, Before before)
{
    std::vector<T> merged(run.size());
    for (std::size_t width = 1; width < run.size(); width *= 2) {
        for (std::size_t lo = 0; lo < run.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, run.size());
            const std::size_t hi = std::min(lo + 2 * width, run.size());
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t out = lo;
            while (i < mid && j < hi) {
                merged[out++] = before(run[j], run[i]) ? run[j++] : run[i++];
            }
            while (i < mid) {
                merged[out++] = run[i++];
            }
            while (j < hi) {
                merged[out++] = run[j++];
            }
        }
        run.swap(merged);
    }
}
