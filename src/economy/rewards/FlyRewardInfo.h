#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace twinspot {

// One reward to present with flying icons: which currency, how much, the image whose picture the icons
// show and the element they start from. A reward already booked (earned) only flies: its landing adds
// nothing.
struct FlyRewardInfo {
    std::string currencyId;
    std::int32_t amount = 0;
    Ref<Image> origin;
    Ref<Node> startPosition;
    bool earned = false;
};

} // namespace twinspot
