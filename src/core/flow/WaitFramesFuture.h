#pragma once

#include "core/flow/GameLoopFuture.h"

namespace twinspot {

// Completes on the n-th scaled-time update of the game loop after it was run (1 or less: the first).
// Pooled: take it with FuturePool::Take and Initialize it.
class WaitFramesFuture final : public GameLoopFuture {
public:
    WaitFramesFuture& Initialize(float frames) {
        _frames = frames;
        return *this;
    }

    void Update(float deltaTime) override;

protected:
    void OnRun() override { RegisterWithLoop(); }
    void OnComplete() override { UnregisterFromLoop(); }

private:
    float _frames = 0.0f;
};

} // namespace twinspot
