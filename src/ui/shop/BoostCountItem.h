#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Image;
class Sprite;
class Text;

// One good of a complex pack: the booster's (or energy's) icon and "x" + count.
class BoostCountItem final : public ComponentOf<BoostCountItem> {
public:
    enum class Good {
        Aim,
        Compass,
        Zoom,
        Energy
    };

    // The icon of each good, in the order of Good.
    void SetParts(Image* icon, Text* count, std::array<std::shared_ptr<Sprite>, 4> icons);
    void Setup(Good offerType, std::int32_t count);

private:
    Ref<Image> _icon;
    Ref<Text> _count;
    std::array<std::shared_ptr<Sprite>, 4> _icons;
};

} // namespace twinspot
