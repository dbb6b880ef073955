/*
 * Sends copies of a trail template, spawned under this node, to where the target stands at the
 * moment of the call. If a node, the trail effect or a positive amount is missing, the callback
 * runs at once, so a caller waiting on it still continues.
 */
#include "ui/results/CollectFx.h"

#include "ui/gameplay/UITrailEffect.h"

namespace twinspot {

void CollectFx::Play(std::function<void()> callback) {
    Node* trailTemplate = _trailTemplate.Get();
    Node* start = _fxStart.Get();
    Node* target = _fxTarget.Get();
    if (trailTemplate == nullptr || trailTemplate->GetComponent<UITrailEffect>() == nullptr || start == nullptr ||
        target == nullptr || _fxAmount <= 0) {
        if (callback) {
            callback();
        }
        return;
    }
    const Vector2 to = target->Position().XY();
    for (std::int32_t i = 0; i < _fxAmount; ++i) {
        Node* trail = Node::Instantiate(*trailTemplate, &GetNode());
        trail->SetActive(true);
        trail->SetPosition(start->Position());
        auto* effect = trail->GetComponent<UITrailEffect>();
        // Only the last trail carries the callback: with 10 trails 0.02 s apart, that is i = 9,
        // delayed by 0.18 s.
        const bool last = i + 1 == _fxAmount;
        effect->Setup(to, _pauseBetweenSpawns * static_cast<float>(i), last ? callback : std::function<void()>());
    }
}

} // namespace twinspot
