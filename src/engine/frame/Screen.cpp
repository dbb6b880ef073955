/*
 * Tracks the drawable's size and full-screen flag, and maps window points to its pixels.
 */
#include "engine/frame/Screen.h"

#include <algorithm>

namespace twinspot {

void Screen::SetSize(int width, int height) {
    // At least 1, so that the scale factor never becomes zero.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        ++_generation;
    }
}

void Screen::SetFullScreen(bool fullScreen) {
    // Set first, so a handler reading FullScreen sees the new value.
    _fullScreen = fullScreen;
    if (_fullScreenHandler) {
        _fullScreenHandler(fullScreen);
    }
}

Vector2 Screen::FromWindowPoint(float x, float y, int windowWidth, int windowHeight) const {
    const float kx = static_cast<float>(_width) / static_cast<float>(std::max(1, windowWidth));
    const float ky = static_cast<float>(_height) / static_cast<float>(std::max(1, windowHeight));
    // With a 540 x 960 window on a 1080 x 1920 drawable, (10, 20) becomes (20, 1880).
    return {x * kx, static_cast<float>(_height) - y * ky};
}

} // namespace twinspot
