/*
 * Keeps a tree ordered by rank and a map from player to current key, which change together so that
 * each player has one tree entry.
 */
#include "ranking/RankBoard.h"

namespace twinspot::server {

void RankBoard::Apply(const RankChange& change) {
    // Negation puts high values first: value 50 at sequence 7 becomes {-50, 7}, ahead of {-50, 9}
    // and {-40, 1}.
    const Key key{-change.Value, change.Seq};
    const auto [found, inserted] = _keys.try_emplace(change.PlayerId, key);
    if (!inserted) {
        _tree.erase(found->second);
        found->second = key;
    }
    _tree.insert({key, change.PlayerId});
}

std::optional<std::int64_t> RankBoard::Position(std::int64_t playerId) const {
    const auto found = _keys.find(playerId);
    if (found == _keys.end()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(_tree.order_of_key(found->second));
}

void RankBoard::Range(std::size_t first, std::size_t count, const std::function<void(const Entry&)>& onEntry) const {
    auto it = _tree.find_by_order(first);
    for (std::size_t i = 0; i < count && it != _tree.end(); ++i, ++it) {
        onEntry({it->second, -it->first.NegatedValue, static_cast<std::int64_t>(first + i)});
    }
}

} // namespace twinspot::server
