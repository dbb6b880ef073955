#pragma once

#include <memory>

#include "core/futures/IFuture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"

namespace twinspot {

// The compass booster's highlight of a quarter of the picture: it pulses and then goes away.
class CompassVisual final : public ComponentOf<CompassVisual> {
public:
    static constexpr int LOOPS = 5;
    static constexpr float LOOP_TIME = 1.0f;
    static constexpr float DESTROY_DELAY = 0.5f;

    CompassVisual() = default;

    // Fades the node's group from 1 to 0 and back, five one-second loops ending at 0, and destroys the
    // node half a second after the last loop.
    void Show();

protected:
    void OnDisable() override;

private:
    void Stop();

    Fresh<std::shared_ptr<IFuture>> _animation;
};

} // namespace twinspot
