#pragma once

#include "core/utils/Vector2.h"

namespace twinspot {

// A 2D orthographic camera over the world layer. It looks at Position (the centre of the view, in world
// units, y up); OrthographicSize is half the height of the view in world units; the viewport is the
// screen area it fills, in pixels. Screen points are pixels with the origin at the bottom-left, y up.
class OrthographicCamera {
public:
    OrthographicCamera() = default;
    OrthographicCamera(Vector2 position, float orthographicSize, Vector2 viewportSize);

    Vector2 Position() const { return _position; }
    void SetPosition(Vector2 position) { _position = position; }
    float OrthographicSize() const { return _orthographicSize; }
    // Sizes of zero or less are ignored: the view keeps its last size.
    void SetOrthographicSize(float size);
    Vector2 ViewportSize() const { return _viewportSize; }
    // A viewport without area is ignored.
    void SetViewportSize(Vector2 size);

    // Width divided by height of the viewport.
    float Aspect() const { return _viewportSize.x / _viewportSize.y; }
    // World units covered by one screen pixel.
    float UnitsPerPixel() const { return 2.0f * _orthographicSize / _viewportSize.y; }
    // Half the width and half the height of the view, in world units.
    Vector2 HalfExtents() const { return {_orthographicSize * Aspect(), _orthographicSize}; }

    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // A movement on the screen as the movement of the world point under it.
    Vector2 ScreenDeltaToWorld(Vector2 delta) const { return delta * UnitsPerPixel(); }

private:
    Vector2 _position{};
    float _orthographicSize = 5.0f;
    Vector2 _viewportSize{1080.0f, 1920.0f};
};

} // namespace twinspot
