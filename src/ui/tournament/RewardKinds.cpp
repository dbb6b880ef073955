/*
 * Looks a configured currency name up in a small fixed table and returns the matching reward kind.
 */
#include "ui/tournament/RewardKinds.h"

#include <array>
#include <string>
#include <utility>

#include "core/log/Log.h"
#include "economy/currencies/CurrencyConstants.h"

namespace twinspot::RewardKinds {

std::optional<RewardEnum> FromType(std::string_view type) {
    static constexpr std::array<std::pair<std::string_view, RewardEnum>, 6> KINDS{{
        {CurrencyConstants::AIM, RewardEnum::Aim},
        {CurrencyConstants::WATCH, RewardEnum::Clock},
        {CurrencyConstants::COMPASS, RewardEnum::Compass},
        {CurrencyConstants::ZOOM, RewardEnum::Zoom},
        {CurrencyConstants::SOFT, RewardEnum::Soft},
        {CurrencyConstants::ENERGY, RewardEnum::Energy},
    }};
    for (const auto& [name, kind] : KINDS) {
        // The match is exact and case-sensitive, so a name in another letter case counts as
        // unknown. Callers have to handle the empty result; the tooltip content, for one, skips
        // that item.
        if (name == type) {
            return kind;
        }
    }
    Log::Error("RewardKinds", "unknown reward type " + std::string(type));
    return std::nullopt;
}

} // namespace twinspot::RewardKinds
