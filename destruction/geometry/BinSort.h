#pragma once
// Counting sort of points into a serpentine grid of bins, so that consecutive points of the
// sorted order lie near each other and each point-location walk of the triangulator is short.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

/// Anything with a read-write int32 `bin`.
template <class T>
concept IBinSortable = requires(T item) {
    { item.bin } -> std::convertible_to<int32_t>;
};

struct BinSort {
    /// Bin of grid cell (row i, column j) in a grid of n x n cells: even rows run left to right,
    /// odd rows right to left, so consecutive bins are neighbours.
    static int32_t GetBinNumber(int32_t i, int32_t j, int32_t n) { return (i & 1) ? (i + 1) * n - j - 1 : i * n + j; }

    /// Stable counting sort of input[0 .. lastIndex) by bin; items from lastIndex on are copied
    /// after them unchanged. With fewer than two bins the input order is kept. A bin outside
    /// [0, binCount) is treated as the nearest valid bin rather than written out of range.
    template <IBinSortable T>
    static std::vector<T> Sort(const std::vector<T>& input, int32_t lastIndex, int32_t binCount) {
        if (binCount < 2) return input;
        const size_t length = input.size();
        const size_t m = std::min(length, static_cast<size_t>(std::max<int32_t>(lastIndex, 0)));
        std::vector<int32_t> counts(static_cast<size_t>(binCount), 0);
        auto binOf = [binCount](const T& item) {
            return static_cast<size_t>(std::clamp<int32_t>(item.bin, 0, binCount - 1));
        };
        for (size_t i = 0; i < m; ++i) counts[binOf(input[i])] += 1;
        for (size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
        std::vector<T> output(length);
        for (size_t i = m; i-- > 0;) {
            const size_t b = binOf(input[i]);
            counts[b] -= 1;
            output[static_cast<size_t>(counts[b])] = input[i];
        }
        for (size_t i = m; i < length; ++i) output[i] = input[i];
        return output;
    }
};
