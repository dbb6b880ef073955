#pragma once

#include "engine/scene/Component.h"

namespace twinspot {

// Clips the node's descendants to the node's rectangle (its screen bounding box), for drawing and for
// pointer hits alike.
class RectMask final : public ComponentOf<RectMask> {};

} // namespace twinspot
