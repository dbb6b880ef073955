#pragma once

#include <cstdint>
#include <functional>

#include "core/utils/Vector2.h"

namespace twinspot {

// The output surface of one engine: its size in pixels and how the user interface scales onto it. The
// user interface is laid out for a 1080 x 1920 portrait reference and scaled by the window height.
class Screen {
public:
    static constexpr int REFERENCE_WIDTH = 1080;
    static constexpr int REFERENCE_HEIGHT = 1920;
    static constexpr int DEFAULT_WINDOW_WIDTH = 540;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 960;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Called by the backend when the drawable size changes.
    void SetSize(int width, int height);
    // Canvas units to pixels: height / 1920.
    float ScaleFactor() const { return static_cast<float>(_height) / static_cast<float>(REFERENCE_HEIGHT); }
    // Increases whenever the size changes, so that layouts can tell they are stale.
    std::uint64_t Generation() const { return _generation; }

    bool FullScreen() const { return _fullScreen; }
    void SetFullScreen(bool fullScreen);
    // The backend's way of switching; without one the flag is only remembered.
    void SetFullScreenHandler(std::function<void(bool)> handler) { _fullScreenHandler = std::move(handler); }
    float Dpi() const { return _dpi; }
    void SetDpi(float dpi) { _dpi = dpi; }

    // A point of a window of windowWidth x windowHeight points (origin top-left, y down) in screen pixels
    // (origin bottom-left, y up). On a high-DPI display the drawable has more pixels than the window has
    // points, and the screen size is the drawable's.
    Vector2 FromWindowPoint(float x, float y, int windowWidth, int windowHeight) const;

private:
    int _width = DEFAULT_WINDOW_WIDTH;
    int _height = DEFAULT_WINDOW_HEIGHT;
    std::uint64_t _generation = 0;
    bool _fullScreen = false;
    float _dpi = 96.0f;
    std::function<void(bool)> _fullScreenHandler;
};

} // namespace twinspot
