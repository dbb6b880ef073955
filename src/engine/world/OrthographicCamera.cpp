/*
 * Converts between screen pixels and world units around a camera position, with one scale for both
 * axes taken from the view's height.
 */
#include "engine/world/OrthographicCamera.h"

namespace twinspot {

OrthographicCamera::OrthographicCamera(Vector2 position, float orthographicSize, Vector2 viewportSize)
    : _position(position) {
    // Going through the setters means an unusable size leaves the member's default in place, which
    // keeps the scale's divisor above zero.
    SetOrthographicSize(orthographicSize);
    SetViewportSize(viewportSize);
}

void OrthographicCamera::SetOrthographicSize(float size) {
    if (size > 0.0f) {
        _orthographicSize = size;
    }
}

void OrthographicCamera::SetViewportSize(Vector2 size) {
    if (size.x > 0.0f && size.y > 0.0f) {
        _viewportSize = size;
    }
}

Vector2 OrthographicCamera::ScreenToWorld(Vector2 screen) const {
    return _position + ScreenDeltaToWorld(screen - _viewportSize * 0.5f);
}

Vector2 OrthographicCamera::WorldToScreen(Vector2 world) const {
    return (world - _position) * (1.0f / UnitsPerPixel()) + _viewportSize * 0.5f;
}

} // namespace twinspot
