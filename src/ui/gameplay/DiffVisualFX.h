#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Image;

// Draws a difference marker in: when the marker appears, its mask's fill amount grows linearly from 0 to
// 1 over the effect's duration. The growth belongs to the marker and stops when it is destroyed.
class DiffVisualFX final : public ComponentOf<DiffVisualFX> {
public:
    void SetMask(Image* mask) { _mask = mask; }
    void SetDuration(float seconds) { _fxDuration = seconds; }
    float Duration() const { return _fxDuration; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Image> _mask;
    float _fxDuration = 1.0f;
    float _elapsed = 0.0f;
    bool _running = false;
};

} // namespace twinspot
