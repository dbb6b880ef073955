#include "engine/animation/WaitAnimationFuture.h"

#include "core/flow/FutureUtils.h"
#include "core/log/Log.h"

namespace twinspot {

WaitAnimationFuture& WaitAnimationFuture::Initialize(Animator* animation) {
    _animation = Ref<Animator>(animation);
    return *this;
}

void WaitAnimationFuture::OnRun() {
    Animator* animator = _animation.Get();
    if (animator == nullptr) {
        Log::Error("WaitAnimationFuture", "the animation to wait for does not exist");
        Complete();
        return;
    }
    animator->Play();
    // The wait's listener points here: this future stays alive until it ends, whoever else holds it.
    _keepAlive = shared_from_this();
    _waitFuture = FutureUtils::Wait(animator->CurrentClipLength(), false);
    _waitFuture->AddListener(IFuture::Listener::Bind(this, &WaitAnimationFuture::OnWaitEnded));
    _waitFuture->Run();
}

void WaitAnimationFuture::OnWaitEnded(IFuture& wait) {
    if (wait.IsCancelled()) {
        return;
    }
    _waitFuture = nullptr;
    Complete();
}

void WaitAnimationFuture::OnComplete() {
    const auto wait = std::move(_waitFuture);
    _waitFuture = nullptr;
    if (wait) {
        wait->RemoveListener(IFuture::Listener::Bind(this, &WaitAnimationFuture::OnWaitEnded));
        if (IsCancelled()) {
            wait->Cancel();
        }
    }
    _animation.Reset();
    _keepAlive = nullptr; // the caller of Complete or Cancel holds this future until it returns
}

} // namespace twinspot
