#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>

#include "core/utils/RandomSource.h"

namespace twinspot::Extensions {

// The generator of these helpers, separate from the engine random source: created once per process with
// a time-based seed; SeedRandomSources reseeds it. Main thread only.
RandomSource& Rng();

// An integer drawn from the normal distribution (Box-Muller with Rng(): u1 then u2 in [0, 1)), rounded
// halves-to-even and saturated to the 32-bit range.
std::int32_t GetGaussianNumber(double mean, double stddev);

// Fisher-Yates in place with Rng(): while n > 1, swap item n - 1 with a uniform item in [0, n).
template <std::ranges::random_access_range List>
void Shuffle(List& list) {
    auto first = std::ranges::begin(list);
    for (auto n = static_cast<std::uint64_t>(std::ranges::distance(list)); n > 1; --n) {
        const auto k = Rng().NextBelow(n);
        std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(k), first + static_cast<std::ptrdiff_t>(n - 1));
    }
}

// Position of the first item equal to `item`, or -1.
template <std::ranges::input_range Array, class T>
int FindIndex(const Array& array, const T& item) {
    int index = 0;
    for (const auto& candidate : array) {
        if (candidate == item) {
            return index;
        }
        ++index;
    }
    return -1;
}

} // namespace twinspot::Extensions
