/*
 * Builds animation and control futures without running them; the caller runs the result, alone or
 * chained with Sequence or Together. The element functions take a future from the pool, fill in
 * its target, values and time through Initialize and return it. Targets are taken by reference, so
 * a caller has to check for a missing node or text before calling.
 */
#include "ui/results/UiTweens.h"

#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "core/text/AnimateCounterTextFuture.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/RectVectorEasingFuture.h"
#include "engine/animation/RotateTransformFuture.h"
#include "engine/animation/ScaleBounceTransformFuture.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/animation/TranslatePositionEasingFuture.h"

namespace twinspot::UiTweens {

FuturePtr Wait(float seconds) { return FutureUtils::Wait(seconds, false); }

FuturePtr Action(std::function<void()> action) {
    return FutureUtils::ActonFuture(RunActionFuture::Action(std::move(action)));
}

// Groups are made with make_shared instead of coming from the pool, so their holder can still ask
// about them after they end, as UiMiddleScreen does with its running switch.
FuturePtr Together(std::initializer_list<FuturePtr> futures) { return std::make_shared<CompositeFuture>(futures); }

FuturePtr Sequence(std::initializer_list<FuturePtr> futures) { return std::make_shared<SequenceFuture>(futures); }

// Initialize takes the ease before the time, the reverse of this signature.
FuturePtr Scale(Node& node, Vector3 start, Vector3 end, float time, Ease ease) {
    auto future = FuturePool::Take<ScaleTransformFuture>();
    future->Initialize(&node, start, end, ease, time);
    return future;
}

// No start is passed, unlike Scale, so the caller needn't know the node's present scale.
FuturePtr ScaleTo(Node& node, Vector3 end, float time, Ease ease) {
    auto future = FuturePool::Take<ScaleTransformFuture>();
    future->Initialize(&node, end, ease, time);
    return future;
}

// The peak is worked out here: from (1, 1, 1) with a factor of 1.3 it is 1.3 on each axis.
FuturePtr Bounce(Node& node, Vector3 from, float factor, float time) {
    auto future = FuturePool::Take<ScaleBounceTransformFuture>();
    future->Initialize(&node, from, from * factor, time);
    return future;
}

FuturePtr Rotate(Node& node, float start, float end, float time) {
    auto future = FuturePool::Take<RotateTransformFuture>();
    future->Initialize(&node, start, end, time);
    return future;
}

FuturePtr Move(Node& node, Vector2 start, Vector2 end, float time, Path path, Ease ease) {
    auto future = FuturePool::Take<TranslatePositionEasingFuture>();
    future->Initialize(&node, start, end, ease, std::move(path), time);
    return future;
}

FuturePtr MoveAnchored(Node& node, Vector2 start, Vector2 end, float time, Ease ease) {
    auto future = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
    future->Initialize(&node, start, end, ease, time);
    return future;
}

FuturePtr Fade(Image& image, float start, float end, float time) {
    auto future = FuturePool::Take<ImageAlphaEasingFuture>();
    future->Initialize(&image, start, end, time);
    return future;
}

FuturePtr Fade(CanvasGroup& group, float start, float end, float time) {
    auto future = FuturePool::Take<CanvasAlphaFuture>();
    future->Initialize(&group, start, end, time);
    return future;
}

FuturePtr Fade(Text& text, float start, float end, float time) {
    auto future = FuturePool::Take<TextAlphaFuture>();
    future->Initialize(&text, start, end, time);
    return future;
}

// The counter works on the text's TextTarget, not on the Text itself.
FuturePtr Count(Text& text, int from, int to, float time) {
    auto future = FuturePool::Take<AnimateCounterTextFuture>();
    future->Initialize(text.TextTarget(), from, to, time);
    return future;
}

} // namespace twinspot::UiTweens
