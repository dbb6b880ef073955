/*
 * Turns elapsed time into the vertical position of a shine band: Start draws the delay, Update
 * computes the offset and Apply moves the node.
 */
#include "ui/gameplay/UIShineEffectHandler.h"

#include "core/utils/EngineRandom.h"
#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"

namespace twinspot {

void UIShineEffectHandler::SetTiming(float delayMin, float delayMax, float fxDuration) {
    _delayBetweenShinesMin = delayMin;
    _delayBetweenShinesMax = delayMax;
    _fxDuration = fxDuration;
}

void UIShineEffectHandler::Start() {
    // A maximum at or below the minimum gives the minimum, without a random draw.
    _delay = _delayBetweenShinesMax > _delayBetweenShinesMin
                 ? EngineRandom::Range(_delayBetweenShinesMin, _delayBetweenShinesMax)
                 : _delayBetweenShinesMin;
    _elapsed = 0.0f;
    _offset = 1.0f;
    Apply();
}

void UIShineEffectHandler::Update() {
    _elapsed += Time::DeltaTime();
    const float cycle = _delay + _fxDuration;
    // Subtracting whole cycles keeps the phase after a long frame; the check on cycle prevents an
    // endless loop when both times are 0.
    while (cycle > 0.0f && _elapsed >= cycle) {
        _elapsed -= cycle;
    }
    const float sweep = _elapsed - _delay;
    // With a delay of 15 and a duration of 0.5, 15.25 elapsed is half the sweep: 1 - 2 * 0.5 = 0,
    // the centre.
    _offset = sweep <= 0.0f || _fxDuration <= 0.0f ? 1.0f : 1.0f - 2.0f * (sweep / _fxDuration);
    Apply();
}

void UIShineEffectHandler::Apply() {
    Node* shine = _shineEffect.Get();
    if (shine == nullptr) {
        return;
    }
    const float height = GetNode().Size().y;
    shine->SetAnchoredPosition({shine->AnchoredPosition().x, _offset * height});
}

} // namespace twinspot
