#pragma once

#include <memory>

#include "core/futures/IFuture.h"
#include "core/utils/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"

namespace twinspot {

class CompositeFuture;
class SequenceFuture;

// A shine that sweeps down over a booster button, optionally pulsing the button; with auto-play it
// repeats forever after a pause drawn once between the delay bounds. Positions are in heights of the
// shine's own rectangle (1 just above its rest, -1 just below).
class UIShineBoosterFX final : public ComponentOf<UIShineBoosterFX> {
public:
    struct Settings {
        float topPoint = 1.0f;
        float botPoint = -1.0f;
        float duration = 0.5f;
        bool isScaleChanging = true;
        float scaleModifier = 1.1f;
        int scaleBeats = 1;
        bool isAutoPlay = false;
        Vector2 delayBounds{2.0f, 4.0f};
    };

    UIShineBoosterFX() = default;

    void SetSettings(const Settings& settings) { _settings = settings; }
    // The node that pulses; the shine's parent unless set.
    void SetScaleTarget(Node* target) { _scaleTarget = target; }
    float Delay() const { return _delay; }

    void Play();
    void Stop();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScheduleNext();
    void OnPauseEnded(IFuture& pause);
    float Height() const;
    Node* ScaleTarget() const;

    Settings _settings;
    Ref<Node> _scaleTarget;
    Fresh<float> _delay;
    Fresh<float> _x;
    Fresh<bool> _started;
    // The sweep and the pulse are made once and reused for every shine, so that a repeating shine
    // allocates nothing once it runs (the moves inside are pooled).
    Fresh<std::shared_ptr<CompositeFuture>> _sweep;
    Fresh<std::shared_ptr<SequenceFuture>> _pulse;
    Fresh<std::shared_ptr<IFuture>> _animation;
    Fresh<std::shared_ptr<IFuture>> _schedule;
};

} // namespace twinspot
