#pragma once

#include <memory>

#include "core/futures/Future.h"
#include "engine/scene/Object.h"
#include "engine/ui/Animator.h"

namespace twinspot {

// Plays an animator's default clip and completes after the clip's length of game time. Cancelling it
// cancels the wait (the animation itself goes on). An animator destroyed before the run completes the
// future at once with an error log. Pooled: take it with FuturePool::Take and Initialize it.
class WaitAnimationFuture final : public Future {
public:
    WaitAnimationFuture& Initialize(Animator* animation);

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnWaitEnded(IFuture& wait);

    Ref<Animator> _animation;
    std::shared_ptr<IFuture> _waitFuture;
    std::shared_ptr<IFuture> _keepAlive;
};

} // namespace twinspot
