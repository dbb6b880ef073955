#pragma once

#include <algorithm>
#include <ranges>

namespace twinspot::LinkedListExtensions {

// The first node, from the head, whose value satisfies the predicate, as an iterator into the list
// (a std::list node stays valid while others are added or removed); list.end() when there is none.
template <std::ranges::forward_range List, class Predicate>
auto FindNode(List& list, Predicate predicate) {
    return std::ranges::find_if(list, predicate);
}

} // namespace twinspot::LinkedListExtensions
