/*
 * Drives a camera position from three sources: a drag, a timed move and a decaying glide. Input
 * methods change the state at once, and Update then serves just one source per call, a drag before
 * an animation before a glide. Drags and glides go through Place, which applies the bounds and
 * cancels the speed of a blocked axis. The speed measured in Update during a drag is what the
 * glide continues with after release.
 */
#include "engine/world/DragCamera.h"

#include <algorithm>
#include <cmath>

#include "core/easing/EasingFunction.h"

namespace twinspot {

namespace {

// The outer max lets the low limit win when the limits cross: value 5 with low 3 and high 1 gives
// 3. std::clamp would be undefined there.
float ClampAxis(float value, float low, float high) { return std::max(low, std::min(value, high)); }

} // namespace

DragCamera::DragCamera(OrthographicCamera camera, DragCameraSettings settings)
    : _camera(camera), _settings(settings) {}

void DragCamera::SetMinBounds(Vector2 bounds) {
    _min = bounds;
    Place(_camera.Position());
}

void DragCamera::SetMaxBounds(Vector2 bounds) {
    _max = bounds;
    Place(_camera.Position());
}

Vector2 DragCamera::Clamp(Vector2 position) const {
    return {ClampAxis(position.x, _min.x, _max.x), ClampAxis(position.y, _min.y, _max.y)};
}

void DragCamera::Place(Vector2 position) {
    const Vector2 placed = Clamp(position);
    if (placed.x != position.x) {
        _velocity.x = 0.0f;
    }
    if (placed.y != position.y) {
        _velocity.y = 0.0f;
    }
    _camera.SetPosition(placed);
}

void DragCamera::BeginDrag(Vector2 screen) {
    _dragging = true;
    _animating = false;
    _velocity = {};
    _dragMoved = {};
    _lastScreen = screen;
}

void DragCamera::DragTo(Vector2 screen) {
    if (!_dragging) {
        return;
    }
    const Vector2 before = _camera.Position();
    // Subtracted because the camera must move against the pointer for the world to follow it.
    Place(before - _camera.ScreenDeltaToWorld(screen - _lastScreen));
    // Counts the movement left after clamping, so pulling against a bound builds up no speed.
    _dragMoved = _dragMoved + (_camera.Position() - before);
    _lastScreen = screen;
}

void DragCamera::EndDrag() {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    _dragMoved = {};
    if (std::hypot(_velocity.x, _velocity.y) < _settings.stopSpeed) {
        _velocity = {};
    }
}

void DragCamera::Scroll(float notches) {
    if (_dragging || notches == 0.0f) {
        return;
    }
    _animating = false;
    // A glide from speed v covers v / damping: this speed covers wheelStep per notch.
    _velocity.x += notches * _settings.wheelStep * _settings.inertiaDamping;
}

void DragCamera::MoveTo(Vector2 target, float duration) {
    _velocity = {};
    if (duration <= 0.0f) {
        MoveToInstant(target);
        return;
    }
    _animating = true;
    _from = _camera.Position();
    _to = Clamp(target);
    _elapsed = 0.0f;
    _duration = duration;
}

void DragCamera::MoveToInstant(Vector2 target) {
    _animating = false;
    _velocity = {};
    Place(target);
}

void DragCamera::Glide(float deltaTime) {
    // The floor keeps the division below finite when damping is zero or negative.
    const float damping = std::max(_settings.inertiaDamping, 1.0e-3f);
    // The exact path of a speed that decays exponentially over the step.
    const float decay = std::exp(-damping * deltaTime);
    Place(_camera.Position() + _velocity * ((1.0f - decay) / damping));
    // Decay follows Place so that an axis stopped at a bound stays at zero.
    _velocity = _velocity * decay;
    if (std::hypot(_velocity.x, _velocity.y) < _settings.stopSpeed) {
        _velocity = {};
    }
}

void DragCamera::Update(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    if (_dragging) {
        const float share = std::clamp(_settings.velocitySmoothing, 0.01f, 1.0f);
        // With share 0.5, an old speed of 4 and 0.1 units moved in 0.02 s, the result is 2 + 2.5 =
        // 4.5. Frames without movement shrink the speed, so holding still before release weakens
        // the glide.
        _velocity = _velocity * (1.0f - share) + _dragMoved * (share / deltaTime);
        _dragMoved = {};
        return;
    }
    if (_animating) {
        _elapsed = std::min(_elapsed + deltaTime, _duration);
        const float t = _elapsed / _duration;
        const Vector2 at{EasingFunction::EaseInOutCubic(_from.x, _to.x, t), EasingFunction::EaseInOutCubic(_from.y, _to.y, t)};
        _animating = _elapsed < _duration;
        // The last frame sets the stored target itself, so easing leaves no rounding error.
        _camera.SetPosition(_animating ? at : _to);
        return;
    }
    if (IsMoving()) {
        Glide(deltaTime);
    }
}

} // namespace twinspot
