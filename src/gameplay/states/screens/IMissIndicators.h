#pragma once

#include "core/utils/Vector2.h"

namespace twinspot {

// Where the miss-click discipline shows a counted miss: the gameplay screen's indicator layer.
class IMissIndicators {
public:
    virtual ~IMissIndicators() = default;

    // Places a new miss indicator under the screen position.
    virtual void ShowIndicator(Vector2 screenPosition) = 0;
};

} // namespace twinspot
