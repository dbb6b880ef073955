/*
 * Builds one composite from pooled scale and alpha animations, leaving out a missing panel or
 * backdrop, and returns it already running. Callers hold the composite rather than the pooled
 * parts, which is what lets them cancel it later.
 */
#include "ui/gameplay/PopupTween.h"

#include <vector>

#include "core/flow/CompositeFuture.h"
#include "core/futures/FuturePool.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/ScaleTransformFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace twinspot::PopupTween {

std::shared_ptr<IFuture> ScaleAndFade(Node* panel, Image* backdrop, float scale, float alpha, float time,
                                      std::function<void()> after) {
    std::vector<FuturePtr> parts;
    if (panel != nullptr) {
        auto resize = FuturePool::Take<ScaleTransformFuture>();
        resize->Initialize(panel, Vector3(scale, scale, 1.0f), EasingFunction::Ease::Linear, time);
        parts.push_back(resize);
    }
    if (backdrop != nullptr) {
        auto fade = FuturePool::Take<ImageAlphaEasingFuture>();
        fade->Initialize(backdrop, alpha, time);
        parts.push_back(fade);
    }
    auto future = std::make_shared<CompositeFuture>(parts);
    if (after) {
        // Added before Run, so that an animation ending within that call still reaches the
        // listener.
        future->AddListener(IFuture::Listener([after = std::move(after)](IFuture& ended) {
            if (!ended.IsCancelled()) {
                after();
            }
        }));
    }
    future->Run();
    return future;
}

} // namespace twinspot::PopupTween
