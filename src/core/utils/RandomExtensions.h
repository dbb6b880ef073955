#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

#include "core/utils/EngineRandom.h"

// Random choices drawn from the engine random source.
namespace twinspot::RandomExtensions {

// A uniformly chosen element; the value-initialised element for an empty collection (drawing nothing).
template <std::ranges::forward_range Collection>
std::ranges::range_value_t<Collection> RandomElement(const Collection& collection) {
    const auto count = std::ranges::distance(collection);
    if (count == 0) {
        return {};
    }
    const int index = EngineRandom::Range(0, static_cast<int>(count));
    return *std::ranges::next(std::ranges::begin(collection), index);
}

// A new array in a random cyclic arrangement (Sattolo): for i from count - 1 down to 0, swap item i with
// a uniform item in [0, i). With two or more elements every element leaves its place.
template <std::ranges::input_range Collection>
std::vector<std::ranges::range_value_t<Collection>> Shuffle(const Collection& collection) {
    std::vector<std::ranges::range_value_t<Collection>> list;
    if constexpr (std::ranges::sized_range<const Collection>) {
        list.reserve(std::ranges::size(collection));
    }
    std::ranges::copy(collection, std::back_inserter(list));
    for (auto i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const int j = EngineRandom::Range(0, i);
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    return list;
}

namespace detail {

// The weighted walk: r uniform in [0, sum of the weights], then the first item, in enumeration order, at
// which r <= running sum. Every weight counts, zero and negative ones too: a draw of exactly 0 picks a
// leading zero weight, and a list of zeros gives its first item. The end iterator when no item qualifies
// (an empty list, or negative sums that stay below r).
template <std::ranges::forward_range Items, class WeightOf>
std::ranges::iterator_t<const Items> PickByWeight(const Items& items, WeightOf weightOf) {
    float total = 0.0f;
    for (const auto& item : items) {
        total += weightOf(item);
    }
    const float r = EngineRandom::Range(0.0f, total);
    float running = 0.0f;
    auto it = std::ranges::begin(items);
    for (; it != std::ranges::end(items); ++it) {
        // The same additions in the same order as the total: the last running sum equals it.
        running += weightOf(*it);
        if (r <= running) {
            break;
        }
    }
    return it;
}

} // namespace detail

// An element of a map from element to weight, chosen by the walk above; `defaultVal` when the walk
// chooses nothing.
template <std::ranges::forward_range Weights,
          class Element = std::remove_cvref_t<decltype(std::declval<std::ranges::range_reference_t<Weights>>().first)>>
Element RandomElementByWeight(const Weights& weights, Element defaultVal) {
    const auto it = detail::PickByWeight(weights, [](const auto& entry) { return static_cast<float>(entry.second); });
    return it == std::ranges::end(weights) ? defaultVal : it->first;
}

// The same walk over an array of weights: the chosen index, or 0 when the walk chooses nothing. An empty
// array gives -1: it has no index 0.
int IndexByWeight(std::span<const float> weights);

// True when `chance` >= an engine-random value in [0, 1] (both ends included): 1 always succeeds, and 0
// only on a draw of exactly 0.
bool TryChance(float chance);

} // namespace twinspot::RandomExtensions
