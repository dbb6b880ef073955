/*
 * Fades a CanvasGroup through one sequence that ends by destroying the node. The sequence stays in
 * _animation, so that hiding the node or calling Show again cancels it.
 */
#include "ui/boosters/CompassVisual.h"

#include "core/flow/SequenceFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/results/UiTweens.h"

namespace twinspot {

void CompassVisual::Show() {
    Stop();
    auto* group = GetNode().GetComponent<CanvasGroup>();
    if (group == nullptr) {
        group = GetNode().AddComponent<CanvasGroup>();
    }
    auto pulse = std::make_shared<SequenceFuture>();
    for (int loop = 0; loop < LOOPS; ++loop) {
        // Even loops fade out and odd ones fade in, so five loops end on a fade to 0.
        const bool fadingOut = loop % 2 == 0;
        pulse->AddFuture(UiTweens::Fade(*group, fadingOut ? 1.0f : 0.0f, fadingOut ? 0.0f : 1.0f, LOOP_TIME));
    }
    pulse->AddFuture(UiTweens::Wait(DESTROY_DELAY));
    pulse->AddFuture(UiTweens::Action([this] { Node::Destroy(&GetNode()); }));
    _animation = pulse;
    pulse->Run();
}

void CompassVisual::OnDisable() { Stop(); }

void CompassVisual::Stop() {
    if (auto animation = std::move(_animation)) {
        animation->Cancel();
    }
}

} // namespace twinspot
