#pragma once

#include <vector>

#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

namespace twinspot {

// One element's layout as it was baked.
struct UiScalingTransformData {
    Ref<Node> target;
    Vector3 localScale;
    Vector2 size;
    Vector2 anchoredPosition;
};

// The layouts of every target baked for one aspect ratio (screen width divided by height).
struct UiScalingData {
    float aspectRatio = 0.0f;
    std::vector<UiScalingTransformData> data;
};

} // namespace twinspot
