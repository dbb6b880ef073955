#pragma once

#include "storage/Storage.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace twinspot::server {

// One leaderboard (a statistic version) as an order-statistic tree: higher values first, equal values in the order
// they were reached (smaller sequence first). Position and the entry at a position both cost O(log n); no rows are
// counted. Not thread-safe: LeaderboardIndex guards it.
class RankBoard {
public:
    struct Entry {
        std::int64_t PlayerId = 0;
        std::int64_t Value = 0;
        std::int64_t Position = 0;
    };

    void Apply(const RankChange& change);
    std::optional<std::int64_t> Position(std::int64_t playerId) const;
    std::size_t Size() const { return _tree.size(); }
    // Calls onEntry for up to `count` entries from position `first` on, in order.
    void Range(std::size_t first, std::size_t count, const std::function<void(const Entry&)>& onEntry) const;

private:
    struct Key {
        std::int64_t NegatedValue;
        std::int64_t Seq;
        bool operator<(const Key& other) const {
            return NegatedValue != other.NegatedValue ? NegatedValue < other.NegatedValue : Seq < other.Seq;
        }
    };
    using Tree = __gnu_pbds::tree<Key, std::int64_t, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

    Tree _tree;
    std::unordered_map<std::int64_t, Key> _keys;
};

} // namespace twinspot::server
