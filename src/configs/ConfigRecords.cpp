/*
 * Answers lookups on the parsed configuration records: which balance a level plays, which rewards
 * a place earns, how many levels each episode has. Returned pointers point into the record's own
 * vectors, so they hold only while those stay unchanged.
 */
#include "configs/ConfigRecords.h"

#include <algorithm>

namespace twinspot {

const LevelBalanceInfo* LevelBalanceLibrary::GetLevelBalanceInfo(std::int32_t levelNum) const {
    const auto count = static_cast<std::int32_t>(levels.size());
    if (levelNum < 0 || count == 0) {
        return nullptr;
    }
    if (levelNum < count) {
        return &levels[static_cast<std::size_t>(levelNum)];
    }
    const std::int32_t repeating = count - repeatAfter;
    if (repeatAfter < 0 || repeating <= 0) {
        // No repeating range: every later level plays the last one.
        return &levels.back();
    }
    // With 15 levels and repeatAfter 10, five levels repeat: level 17 plays 10 + 17 % 5 = 12.
    return &levels[static_cast<std::size_t>(repeatAfter + levelNum % repeating)];
}

std::int32_t LevelBalanceLibrary::GetLoopNumber(std::int32_t level) const {
    const std::int32_t repeating = static_cast<std::int32_t>(levels.size()) - repeatAfter;
    if (repeatAfter < 0 || repeating <= 0 || level < 0) {
        return 1;
    }
    return level / repeating + 1;
}

// The inner max keeps the bounds ordered for an empty list; the 0 returned then is no valid index.
std::int32_t TournamentRewardsConfig::GetClampedPlace(std::int32_t place) const {
    const auto last = std::max<std::int32_t>(0, static_cast<std::int32_t>(ranks.size()) - 1);
    return std::clamp(place, 0, last);
}

// With 3 ranks and lastRewardForNextPlaces 9, place 5 earns rank 2 and place 10 nothing.
const std::vector<RewardItemInfo>* TournamentRewardsConfig::GetRewardByPlace(std::int32_t place,
                                                                             std::int32_t& rewardRank) const {
    rewardRank = -1;
    if (place > lastRewardForNextPlaces || ranks.empty()) {
        return nullptr;
    }
    rewardRank = GetClampedPlace(place);
    return &ranks[static_cast<std::size_t>(rewardRank)].items;
}

std::vector<std::int32_t> EpisodesConfig::LevelCounts() const {
    std::vector<std::int32_t> counts;
    counts.reserve(episodes.size());
    for (const auto& episode : episodes) {
        counts.push_back(episode.levelCount);
    }
    return counts;
}

} // namespace twinspot
