#pragma once

#include <optional>

#include "gameplay/hittest/PictureTap.h"

namespace twinspot {

// What the playing state needs of the gameplay screen: where on the current picture a pointer is.
class IGameplayScreen {
public:
    virtual ~IGameplayScreen() = default;

    // The tap at the screen position when the topmost UI element there is one of the two current images;
    // empty otherwise (the tap does not concern the picture).
    virtual std::optional<PictureTap> MapToPicture(Vector2 screenPosition) const = 0;
};

} // namespace twinspot
