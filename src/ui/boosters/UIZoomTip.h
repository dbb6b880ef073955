#pragma once

#include <array>
#include <memory>

#include "core/futures/IFuture.h"
#include "core/time/IClock.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fresh.h"
#include "engine/ui/Image.h"
#include "ui/boosters/Tip.h"

namespace twinspot {

class IBoosterScreen;
class Input;
struct GameFinishedSignal;
struct PictureSwitchedSignal;

// The zoom: magnifies both images of the picture for a while of game time, with a countdown on the
// button; one finger pans, two pinch, and each wheel notch zooms as a pinch of WHEEL_PIXELS_PER_NOTCH
// would (a small step, not a jump to either end). Taps keep finding differences through the magnified images.
// Locked below level 3; every picture starts unzoomed.
class UIZoomTip final : public ComponentOf<UIZoomTip, Tip> {
public:
    static constexpr std::int32_t UNLOCK_LEVEL = 3;
    static constexpr float ZOOM_TIME = 1.0f;
    static constexpr float WHEEL_PIXELS_PER_NOTCH = 2.0f;

    struct Settings {
        float scaleIncreaseFactor = 1.5f;
        float sensitivity = 0.1f;
        float durationSec = 20.0f;
        float movingSensitivity = 1.3f;
    };

    UIZoomTip() = default;

    void SetScreen(IBoosterScreen* screen) { _uiGameplay = screen; }
    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetCountdown(Text* timeText, Node* timeGroup);
    void SetZoomTutorial(Node* hintTemplate) { _zoomTutorial = hintTemplate; }
    // The game clock and the input read every frame (the engine's unless set).
    void SetClock(const IClock* clock) { _clock = clock; }
    void SetInput(const Input* input) { _input = input; }

    bool IsLocked() const override { return LevelNumber() < UNLOCK_LEVEL; }
    bool IsUnderZoom() const { return _isUnderZoom; }
    float CurrentZoom() const { return _currentZoom; }
    Node* ZoomTutorialInstance() const { return _zoomTutorialInstance.Get(); }
    void EnableGroup(bool isEnough) override;

    // Moves both images by a screen delta, kept inside their frames.
    void Move(Vector2 delta);
    // Changes the zoom by delta within [1, scale increase factor].
    void Zoom(float delta);
    void ZoomOut(bool animated);

protected:
    bool TryActivate() override;
    void OnGamePlayStarted() override;
    void Subscribe() override;
    void OnDispose() override;
    void Update() override;

private:
    void ZoomIn();
    void StopAnimations();
    void DestroyZoomTutorial();
    void Pan();
    void Pinch();
    double Now() const;
    std::array<Node*, 2> Elements() const;
    void OnPictureSwitched(const PictureSwitchedSignal& signal);
    void OnGameFinished(const GameFinishedSignal& signal);

    Settings _settings;
    Ref<Text> _timeText;
    Ref<Node> _timeGroup;
    Ref<Node> _zoomTutorial;
    IBoosterScreen* _uiGameplay = nullptr;
    const IClock* _clock = nullptr;
    const Input* _input = nullptr;

    Fresh<bool> _isUnderZoom;
    Fresh<Vector3> _startPos;
    Fresh<float> _startDistance;
    Fresh<float> _currentZoom;
    Fresh<float> _startTimestamp;
    Fresh<Ref<Node>> _zoomTutorialInstance;
    Fresh<std::array<Ref<Node>, 2>> _zoomed;
    Fresh<std::array<Vector2, 2>> _homes;
    Fresh<std::shared_ptr<IFuture>> _animation;
    Fresh<long, -1L> _shownSeconds;
};

} // namespace twinspot
