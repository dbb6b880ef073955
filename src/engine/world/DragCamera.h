#pragma once

#include "core/utils/Vector2.h"
#include "engine/world/OrthographicCamera.h"

namespace twinspot {

// The tunable feel of a drag camera.
struct DragCameraSettings {
    // How fast the glide after a release dies away: the speed falls by e^(-damping x seconds).
    float inertiaDamping = 5.0f;
    // Below this speed (world units per second) a glide stops.
    float stopSpeed = 0.05f;
    // World units along x that one notch of the mouse wheel moves the view, once its glide has run out.
    float wheelStep = 2.0f;
    // Share of the newest frame in the drag speed measured while dragging (0..1]: the rest is the
    // previous measure, so that one uneven frame does not fling the view.
    float velocitySmoothing = 0.5f;
};

// Moves an orthographic camera over the world layer by dragging, with a glide after the release, by
// the mouse wheel, and to a target (animated or at once). The camera's position stays between the
// minimum and the maximum bounds on both axes; where the maximum is below the minimum, the minimum wins.
// Dragging keeps the world point under the pointer under it; a new drag or a move stops a glide, and a
// drag stops an animated move. Update advances the glide and the animation once per frame; nothing here
// allocates.
class DragCamera {
public:
    DragCamera() = default;
    explicit DragCamera(OrthographicCamera camera, DragCameraSettings settings = {});

    OrthographicCamera& Camera() { return _camera; }
    const OrthographicCamera& Camera() const { return _camera; }
    Vector2 Position() const { return _camera.Position(); }
    const DragCameraSettings& Settings() const { return _settings; }
    void SetSettings(const DragCameraSettings& settings) { _settings = settings; }

    Vector2 MinBounds() const { return _min; }
    Vector2 MaxBounds() const { return _max; }
    // Either bound pulls the camera inside at once.
    void SetMinBounds(Vector2 bounds);
    void SetMaxBounds(Vector2 bounds);

    // A pointer went down at a screen point (pixels, origin bottom-left, y up).
    void BeginDrag(Vector2 screen);
    // The pointer of the drag moved to a screen point; ignored without a drag.
    void DragTo(Vector2 screen);
    // The pointer was released: the view glides on at the speed of the drag.
    void EndDrag();
    bool IsDragging() const { return _dragging; }

    // Wheel notches: positive moves the view towards +x, with a glide of wheelStep per notch.
    void Scroll(float notches);

    // Moves to the target (kept in bounds) over the duration, easing in and out; at once for a
    // duration of zero or less.
    void MoveTo(Vector2 target, float duration);
    void MoveToInstant(Vector2 target);
    bool IsAnimating() const { return _animating; }

    // The current glide speed in world units per second.
    Vector2 Velocity() const { return _velocity; }
    bool IsMoving() const { return _animating || _velocity.x != 0.0f || _velocity.y != 0.0f; }

    void Update(float deltaTime);

private:
    Vector2 Clamp(Vector2 position) const;
    // Places the camera inside the bounds; an axis that met a bound loses its glide.
    void Place(Vector2 position);
    void Glide(float deltaTime);

    OrthographicCamera _camera;
    DragCameraSettings _settings;
    Vector2 _min{-1.0e9f, -1.0e9f};
    Vector2 _max{1.0e9f, 1.0e9f};
    bool _dragging = false;
    Vector2 _lastScreen{};
    // World movement made by the drag since the last Update.
    Vector2 _dragMoved{};
    Vector2 _velocity{};
    bool _animating = false;
    Vector2 _from{};
    Vector2 _to{};
    float _elapsed = 0.0f;
    float _duration = 0.0f;
};

} // namespace twinspot
