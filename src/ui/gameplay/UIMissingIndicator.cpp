/*
 * Plays a mark's whole life as one sequence built in Start, ending with the destruction of its
 * node. The sequence is held in a member so that OnDestroy can cancel it.
 */
#include "ui/gameplay/UIMissingIndicator.h"

#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/gameplay/HeldFuture.h"

namespace twinspot {

// Start reads both values once, so set them before it runs.
void UIMissingIndicator::SetTiming(float lifetime, float effectDuration) {
    _lifetime = lifetime;
    _effectDuration = effectDuration;
}

void UIMissingIndicator::Start() {
    Image* image = GetNode().GetComponent<Image>();
    Ref<Node> self(&GetNode());
    std::vector<FuturePtr> steps;
    if (image != nullptr) {
        image->SetAlpha(0.0f);
        steps.push_back(FuturePool::Take<ImageAlphaEasingFuture>()->Initialize(image, 0.0f, 1.0f, _effectDuration).shared_from_this());
    }
    // _lifetime covers only the time at full opacity: the defaults add up to 0.15 + 0.6 + 0.15 =
    // 0.9. Without an image the fades are skipped, but the wait and the destruction remain.
    steps.push_back(FutureUtils::Wait(_lifetime, false));
    if (image != nullptr) {
        steps.push_back(FuturePool::Take<ImageAlphaEasingFuture>()->Initialize(image, 1.0f, 0.0f, _effectDuration).shared_from_this());
    }
    steps.push_back(FutureUtils::ActonFuture([self] {
        if (Node* node = self.Get()) {
            Node::Destroy(node);
        }
    }));
    _future = FutureUtils::SequenceFuture(steps);
    _future->Run();
}

void UIMissingIndicator::OnDestroy() { HeldFuture::Cancel(_future); }

} // namespace twinspot
