#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Node;

// A shine sweeping over an image again and again: the shine (a child band clipped by the image) rests
// at the top (offset 1), waits a delay drawn once between the minimum and the maximum, then sweeps down
// to offset -1 in the effect's duration. The offset is a fraction of the image's height from its centre.
// Destroying the image stops it.
class UIShineEffectHandler final : public ComponentOf<UIShineEffectHandler> {
public:
    void SetShine(Node* shine) { _shineEffect = shine; }
    void SetTiming(float delayMin, float delayMax, float fxDuration);

    float Offset() const { return _offset; }
    float Delay() const { return _delay; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    Ref<Node> _shineEffect;
    float _delayBetweenShinesMin = 15.0f;
    float _delayBetweenShinesMax = 15.0f;
    float _fxDuration = 0.5f;
    float _delay = 15.0f;
    float _offset = 1.0f;
    // Seconds into the current wait and sweep.
    float _elapsed = 0.0f;
};

} // namespace twinspot
