/*
 * Fills one popup entry with a count and the picture for its reward kind, found by a linear search
 * through the configured pairs.
 */
#include "economy/rewards/PopupRewardElement.h"

#include <string>

#include "core/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

void PopupRewardElement::SetElements(Image* icon, Text* count) {
    _icon = icon;
    _count = count;
}

// The count is written first, so it appears even when the icon element or the picture is missing.
void PopupRewardElement::Setup(RewardEnum rewardType, std::int32_t count) {
    if (Text* text = _count.Get()) {
        text->SetText(std::to_string(count));
    }
    Image* icon = _icon.Get();
    if (icon == nullptr) {
        return;
    }
    for (const auto& pair : _icons) {
        if (pair.RewardType == rewardType) {
            icon->SetSprite(pair.Icon);
            // Shows the icon again if an earlier Setup of the same element hid it.
            icon->GetNode().SetActive(true);
            return;
        }
    }
    icon->GetNode().SetActive(false);
    Log::Warning("PopupRewardElement",
                 "no icon for reward type " + std::to_string(static_cast<std::int32_t>(rewardType)));
}

} // namespace twinspot
