#pragma once

#include <functional>
#include <memory>

#include "core/utils/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"

namespace twinspot {

class IFuture;

// A flying sparkle: after a delay it flies to a world position, shrinks away and destroys itself.
class UITrailEffect final : public ComponentOf<UITrailEffect> {
public:
    UITrailEffect() = default;

    void SetDurations(float moveDuration, float scaleDuration);
    // onSuccess runs when the sparkle has arrived and gone.
    void Setup(Vector2 target, float delay, std::function<void()> onSuccess = {});

protected:
    void OnDestroy() override;

private:
    float _moveDuration = 0.5f;
    float _scaleDuration = 0.2f;
    Fresh<std::shared_ptr<IFuture>> _future;
};

} // namespace twinspot
