/*
 * Flies a node to a target and removes it, as one sequence that Setup builds and starts at once.
 * Setup reads the durations and the starting position when called, so SetDurations and any
 * placement must come before it. The sequence is held so that OnDestroy can cancel it.
 */
#include "ui/gameplay/UITrailEffect.h"

#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/animation/TranslatePositionEasingFuture.h"
#include "engine/scene/Node.h"
#include "ui/gameplay/HeldFuture.h"

namespace twinspot {

void UITrailEffect::SetDurations(float moveDuration, float scaleDuration) {
    _moveDuration = moveDuration;
    _scaleDuration = scaleDuration;
}

void UITrailEffect::Setup(Vector2 target, float delay, std::function<void()> onSuccess) {
    Node& node = GetNode();
    const Vector3 from = node.Position();
    auto move = FuturePool::Take<TranslatePositionEasingFuture>();
    move->Initialize(&node, Vector2{from.x, from.y}, target, EasingFunction::Ease::Linear, _moveDuration);
    auto shrink = FuturePool::Take<ScaleTransformFuture>();
    shrink->Initialize(&node, Vector3(0.0f, 0.0f, 1.0f), EasingFunction::Ease::Linear, _scaleDuration);
    Ref<Node> self(&node);
    // onSuccess is moved into the step and runs after the node is destroyed, or even if it was
    // already gone, so it must not rely on the sparkle.
    auto finish = FutureUtils::ActonFuture([self, onSuccess = std::move(onSuccess)] {
        if (Node* alive = self.Get()) {
            Node::Destroy(alive);
        }
        if (onSuccess) {
            onSuccess();
        }
    });
    // With the default durations and a delay of 0.1, the sparkle arrives at 0.6 and is gone at
    // 0.8.
    _future = FutureUtils::SequenceFuture({FutureUtils::Wait(delay, false), move, shrink, finish});
    _future->Run();
}

void UITrailEffect::OnDestroy() { HeldFuture::Cancel(_future); }

} // namespace twinspot
