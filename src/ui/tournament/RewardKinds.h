#pragma once

#include <optional>
#include <string_view>

#include "economy/rewards/PopupRewardElement.h"

namespace twinspot::RewardKinds {

// The reward kind of a configured reward type ("Soft", "Aim", ...), or nothing for an unknown one (logged).
std::optional<RewardEnum> FromType(std::string_view type);

} // namespace twinspot::RewardKinds
