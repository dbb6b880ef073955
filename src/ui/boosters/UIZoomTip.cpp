/*
 * Enlarges both picture elements for a limited time and lets the player drag and pinch them
 * together. ZoomIn records the elements and their home positions, Update counts down and turns
 * input into calls to Zoom and Move, and ZoomOut brings the elements back. _isUnderZoom ties these
 * together: while set it refuses another activation, lets Update work and keeps the plus and
 * amount looks hidden. The time limit, a picture switch, the end of a game and the start of a
 * picture all lead to ZoomOut.
 */
#include "ui/boosters/UIZoomTip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/flow/CompositeFuture.h"
#include "core/signals/SignalBus.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/boosters/IBoosterScreen.h"
#include "ui/results/UiTweens.h"

namespace twinspot {

void UIZoomTip::SetCountdown(Text* timeText, Node* timeGroup) {
    _timeText = timeText;
    _timeGroup = timeGroup;
}

void UIZoomTip::Subscribe() {
    if (SignalBus* bus = Bus()) {
        Hold(bus->Subscribe<PictureSwitchedSignal>(this, &UIZoomTip::OnPictureSwitched));
        Hold(bus->Subscribe<GameFinishedSignal>(this, &UIZoomTip::OnGameFinished));
    }
}

// Ends a tween still working on the picture elements, which are not part of this button.
void UIZoomTip::OnDispose() { StopAnimations(); }

double UIZoomTip::Now() const { return _clock != nullptr ? _clock->Time() : Time::Now(); }

std::array<Node*, 2> UIZoomTip::Elements() const { return {_zoomed[0].Get(), _zoomed[1].Get()}; }

void UIZoomTip::EnableGroup(bool isEnough) {
    // Tip spends the unit after TryActivate, so the currency's update refreshes the look with the
    // zoom already on; this branch keeps that from bringing the groups back.
    if (_isUnderZoom) {
        // Both the buy and the amount look give way to the countdown.
        ShowGroups(false, false);
        return;
    }
    Tip::EnableGroup(isEnough);
    if (Node* group = _timeGroup.Get()) {
        group->SetActive(false);
    }
}

bool UIZoomTip::TryActivate() {
    if (IsLocked() || _isUnderZoom || _uiGameplay == nullptr) {
        return false;
    }
    if (SignalBus* bus = Bus()) {
        bus->Fire(UsedZoomTipSignal{});
    }
    ZoomIn();
    return true;
}

void UIZoomTip::ZoomIn() {
    // A shrink from the last zoom may still be running and would compete with the new growth for
    // the same scale.
    StopAnimations();
    const auto images = _uiGameplay->CurrentImages();
    auto grow = std::make_shared<CompositeFuture>();
    for (std::size_t i = 0; i < images.size(); ++i) {
        Node* element = images[i] != nullptr ? &images[i]->GetNode() : nullptr;
        _zoomed[i] = element;
        if (element == nullptr) {
            continue;
        }
        // Move's limits and the return in ZoomOut are measured from this position.
        _homes[i] = element->AnchoredPosition();
        grow->AddFuture(UiTweens::ScaleTo(*element, Vector3::One() * _settings.scaleIncreaseFactor, ZOOM_TIME));
    }
    _animation = grow;
    grow->Run();
    _currentZoom = _settings.scaleIncreaseFactor;
    _startTimestamp = static_cast<float>(Now());
    // The countdown never goes below 0, so -1 makes the first Update write the text.
    _shownSeconds = -1;
    _isUnderZoom = true;
    if (Node* group = _timeGroup.Get()) {
        group->SetActive(true);
    }
    // Has to follow the setting of _isUnderZoom: otherwise the ordinary branch would show the plus
    // and hide the countdown again.
    EnableGroup(false);
    DestroyZoomTutorial();
    Node* second = _zoomed[1].Get();
    if (Node* hint = _zoomTutorial.Get(); hint != nullptr && second != nullptr && second->Parent() != nullptr) {
        // The hint goes beside the second picture, not under it, so the zoom does not scale it.
        Node* instance = Node::Instantiate(*hint, second->Parent());
        instance->SetActive(true);
        instance->SetLocalScale(1.0f);
        instance->SetLocalPosition({});
        _zoomTutorialInstance = instance;
    }
}

void UIZoomTip::Update() {
    if (!_isUnderZoom) {
        return;
    }
    const auto elapsed = static_cast<float>(Now() - static_cast<double>(_startTimestamp));
    // With a duration of 10 and 2.6 seconds gone, 7.4 remain and 7 is shown. The text is rewritten
    // only when this whole number changes.
    const long seconds = std::lround(std::max(0.0f, _settings.durationSec - elapsed));
    if (Text* text = _timeText.Get(); text != nullptr && seconds != _shownSeconds) {
        _shownSeconds = seconds;
        text->SetText(std::to_string(seconds));
    }
    if (elapsed >= _settings.durationSec) {
        ZoomOut(true);
        // The zoom is over, so this frame's input must not scale or move the elements again.
        return;
    }
    const Input& input = _input != nullptr ? *_input : Engine().GetInput();
    if (const float notches = input.MouseScrollDelta().y; notches != 0.0f) {
        Zoom(notches * WHEEL_PIXELS_PER_NOTCH * _settings.sensitivity);
    }
    if (input.TouchCount() == 1) {
        Pan();
    } else if (input.TouchCount() >= 2) {
        Pinch();
    }
}

void UIZoomTip::Pan() {
    const Input& input = _input != nullptr ? *_input : Engine().GetInput();
    if (input.GetMouseButtonDown(0)) {
        _startPos = input.MousePosition();
    } else if (input.GetMouseButton(0)) {
        const Vector3 current = input.MousePosition();
        // Move gets just the step since the last frame, because _startPos follows the pointer.
        // After pushing against a limit, the picture therefore answers at once when the drag turns
        // back.
        Move((current - _startPos).XY());
        _startPos = current;
    }
}

void UIZoomTip::Pinch() {
    const Input& input = _input != nullptr ? *_input : Engine().GetInput();
    const Touch& first = input.GetTouch(0);
    const Touch& second = input.GetTouch(1);
    // The fingers' distance on the screen, whichever way they spread.
    const auto distance = [](Vector2 a, Vector2 b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    const float spread = distance(first.position, second.position);
    // A finger that has just landed has no earlier spread to compare with, so this frame only
    // records one.
    if (first.phase == TouchPhase::Began || second.phase == TouchPhase::Began) {
        _startDistance = spread;
        return;
    }
    // The spread of the previous frame, from this frame's finger moves: the engine's wheel and ctrl-drag
    // pinches start without a began phase.
    _startDistance = distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    // Fingers going from 200 to 230 pixels apart add 30 times the sensitivity to the zoom; closing
    // fingers give a negative change.
    Zoom((spread - _startDistance) * _settings.sensitivity);
    _startDistance = spread;
}

void UIZoomTip::Move(Vector2 delta) {
    for (std::size_t i = 0; i < _zoomed.size(); ++i) {
        Node* element = _zoomed[i].Get();
        if (element == nullptr) {
            continue;
        }
        const Vector2 size = element->Size();
        // The limit is half of what the zoom adds: a width of 400 at zoom 1.5 allows 100 either
        // way, and at zoom 1 the element stays at home.
        const float limitX = size.x * (_currentZoom - 1.0f) / 2.0f;
        const float limitY = size.y * (_currentZoom - 1.0f) / 2.0f;
        const Vector2 offset = element->AnchoredPosition() - _homes[i] + delta * _settings.movingSensitivity;
        // The absolute values keep the lower bound from exceeding the upper, which std::clamp
        // requires, even if the zoom is below 1.
        element->SetAnchoredPosition(_homes[i] + Vector2{std::clamp(offset.x, -std::abs(limitX), std::abs(limitX)),
                                                         std::clamp(offset.y, -std::abs(limitY), std::abs(limitY))});
    }
}

void UIZoomTip::Zoom(float delta) {
    DestroyZoomTutorial();
    // The upper bound is the factor ZoomIn grows to, which must be at least 1 for this range to be
    // valid.
    const float zoom = std::clamp(_currentZoom + delta, 1.0f, _settings.scaleIncreaseFactor);
    for (Node* element : Elements()) {
        if (element != nullptr) {
            element->SetLocalScale(zoom);
        }
    }
    _currentZoom = zoom;
    // A zero step applies the limits of the new zoom: an offset of 100 on a width of 400 is pulled
    // in to 40 when the zoom falls from 1.5 to 1.2.
    Move({});
}

void UIZoomTip::ZoomOut(bool animated) {
    StopAnimations();
    if (animated) {
        auto shrink = std::make_shared<CompositeFuture>();
        for (std::size_t i = 0; i < _zoomed.size(); ++i) {
            if (Node* element = _zoomed[i].Get()) {
                shrink->AddFuture(UiTweens::ScaleTo(*element, Vector3::One(), ZOOM_TIME));
                shrink->AddFuture(UiTweens::MoveAnchored(*element, element->AnchoredPosition(), _homes[i], ZOOM_TIME));
            }
        }
        _animation = shrink;
        shrink->Run();
    } else {
        for (std::size_t i = 0; i < _zoomed.size(); ++i) {
            if (Node* element = _zoomed[i].Get()) {
                element->SetLocalScale(Vector3::One());
                element->SetAnchoredPosition(_homes[i]);
            }
        }
    }
    _currentZoom = 0.0f;
    // Cleared before UpdateVisual, so that EnableGroup takes its ordinary branch, hides the
    // countdown and shows the plus or the amount again.
    _isUnderZoom = false;
    DestroyZoomTutorial();
    UpdateVisual();
}

void UIZoomTip::StopAnimations() {
    if (auto animation = std::move(_animation)) {
        animation->Cancel();
    }
}

void UIZoomTip::DestroyZoomTutorial() {
    if (Node* hint = _zoomTutorialInstance.Get()) {
        Node::Destroy(hint);
    }
    // Every Zoom call comes through here, so the reference is dropped to avoid destroying the same
    // hint twice.
    _zoomTutorialInstance.Reset();
}

// Runs with or without a zoom. Before the first one _zoomed is empty and no element moves; a
// shrink still running is cut short and the elements are put home at once.
void UIZoomTip::OnGamePlayStarted() { ZoomOut(false); }

void UIZoomTip::OnPictureSwitched(const PictureSwitchedSignal&) {
    // _zoomed keeps its elements after a zoom, so without this check a switch would start needless
    // tweens on them.
    if (_isUnderZoom) {
        ZoomOut(true);
    }
}

void UIZoomTip::OnGameFinished(const GameFinishedSignal&) {
    if (_isUnderZoom) {
        ZoomOut(true);
    }
}

} // namespace twinspot
