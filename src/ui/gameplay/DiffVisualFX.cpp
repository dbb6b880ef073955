/*
 * Fills the mask by elapsed time over duration, so 0.25 s of 1 s gives 0.25. A duration of zero or
 * less fills it in Start and leaves Update idle.
 */
#include "ui/gameplay/DiffVisualFX.h"

#include "engine/frame/EngineClock.h"
#include "engine/ui/Image.h"

namespace twinspot {

void DiffVisualFX::Start() {
    _elapsed = 0.0f;
    if (Image* mask = _mask.Get()) {
        mask->SetFillAmount(_fxDuration > 0.0f ? 0.0f : 1.0f);
    }
    _running = _fxDuration > 0.0f;
}

void DiffVisualFX::Update() {
    if (!_running) {
        return;
    }
    _elapsed += Time::DeltaTime();
    const float t = _elapsed / _fxDuration;
    if (Image* mask = _mask.Get()) {
        mask->SetFillAmount(t);
    }
    _running = t < 1.0f;
}

} // namespace twinspot
