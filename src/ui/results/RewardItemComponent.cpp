/*
 * Fills one reward entry by turning the reward's id into an enum value and using that value as the
 * index of the icon kept for it.
 */
#include "ui/results/RewardItemComponent.h"

#include <stdexcept>
#include <string>

#include "configs/ConfigRecords.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"

namespace twinspot {

RewardItemComponent::RewardType RewardItemComponent::TypeOf(std::string_view type) {
    // The order must match RewardType, since the index found is cast straight to it: "Zoom" is
    // found at 3, and Zoom = 3.
    static constexpr std::array<std::string_view, REWARD_TYPE_COUNT> NAMES = {"Aim", "Clock", "Compass",
                                                                              "Zoom", "Soft", "Energy"};
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == type) {
            return static_cast<RewardType>(i);
        }
    }
    throw std::out_of_range("RewardItemComponent: unknown reward type '" + std::string(type) + "'");
}

void RewardItemComponent::SetLocalisation(StyledTextLocalizationComponentWithParameters* localisation) {
    _localisation = localisation;
}

void RewardItemComponent::Setup(const RewardItemInfo& reward) { Setup(reward.type, reward.amount); }

void RewardItemComponent::Setup(std::string_view type, std::int32_t amount) {
    // Resolved before anything is changed, so an unknown id throws and leaves the old icon and
    // amount in place.
    const RewardType rewardType = TypeOf(type);
    if (Image* image = _image.Get()) {
        image->SetSprite(_icons[static_cast<std::size_t>(rewardType)]);
    }
    // The plain text is written only when no localised text is set.
    if (auto* localisation = _localisation.Get()) {
        localisation->SetArguments({std::to_string(amount)});
    } else if (Text* text = _text.Get()) {
        text->SetText(std::to_string(amount));
    }
}

} // namespace twinspot
