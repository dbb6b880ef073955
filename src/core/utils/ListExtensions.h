#pragma once

#include <ranges>
#include <type_traits>

namespace twinspot {

// An item found in a list and its position; {nullptr, -1} when nothing was found.
template <class T>
struct ItemAndIndex {
    T* item = nullptr;
    int index = -1;
};

namespace ListExtensions {

// The first item satisfying the predicate and its position.
template <std::ranges::forward_range List, class Predicate>
auto FindItemAndIndex(List& list, Predicate predicate)
    -> ItemAndIndex<std::remove_reference_t<std::ranges::range_reference_t<List>>> {
    int index = 0;
    for (auto& item : list) {
        if (predicate(item)) {
            return {&item, index};
        }
        ++index;
    }
    return {};
}

} // namespace ListExtensions
} // namespace twinspot
