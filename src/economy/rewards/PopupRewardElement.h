#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Image;
class Text;

// The kinds of reward a popup lists; the numbers are the stored values.
enum class RewardEnum : std::int32_t {
    Aim = 0,
    Clock = 1,
    Compass = 2,
    Zoom = 3,
    Soft = 4,
    Energy = 5
};

// One reward in a popup: the icon of its kind and the count.
class PopupRewardElement final : public ComponentOf<PopupRewardElement> {
public:
    struct RewardIcon {
        RewardEnum RewardType = RewardEnum::Soft;
        std::shared_ptr<Sprite> Icon;
    };

    PopupRewardElement() = default;

    void SetElements(Image* icon, Text* count);
    // The icon of each kind (scene data); the first pair of a kind is the one used.
    void SetIcons(std::vector<RewardIcon> icons) { _icons = std::move(icons); }

    // Shows the icon of the first pair with that kind and the count as text. A kind without an icon hides
    // the icon (and logs it) rather than showing another reward's picture.
    void Setup(RewardEnum rewardType, std::int32_t count);

private:
    Ref<Image> _icon;
    Ref<Text> _count;
    std::vector<RewardIcon> _icons;
};

} // namespace twinspot
