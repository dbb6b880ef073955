#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

class StyledTextLocalizationComponentWithParameters;
struct RewardItemInfo;

// One entry of a reward list: the icon of the reward's type and its amount. The item's image shows the
// picture kept for the type.
class RewardItemComponent final : public ComponentOf<RewardItemComponent> {
public:
    enum class RewardType : std::int32_t {
        Aim = 0,
        Clock = 1,
        Compass = 2,
        Zoom = 3,
        Soft = 4,
        Energy = 5
    };
    static constexpr std::size_t REWARD_TYPE_COUNT = 6;

    // The type named by a reward id ("Aim", "Clock", "Compass", "Zoom", "Soft", "Energy"); any other id
    // raises std::out_of_range.
    static RewardType TypeOf(std::string_view type);

    void SetImage(Image* image) { _image = image; }
    void SetText(Text* text) { _text = text; }
    // When set, the amount is the argument of this localised text instead of the plain text.
    void SetLocalisation(StyledTextLocalizationComponentWithParameters* localisation);
    void SetIcon(RewardType type, std::shared_ptr<Sprite> icon) { _icons[static_cast<std::size_t>(type)] = std::move(icon); }
    Image* GetImage() const { return _image.Get(); }
    Text* GetText() const { return _text.Get(); }

    // Shows the icon of the reward's type and its amount.
    void Setup(const RewardItemInfo& reward);
    void Setup(std::string_view type, std::int32_t amount);

private:
    Ref<Image> _image;
    Ref<Text> _text;
    Ref<StyledTextLocalizationComponentWithParameters> _localisation;
    std::array<std::shared_ptr<Sprite>, REWARD_TYPE_COUNT> _icons;
};

} // namespace twinspot
