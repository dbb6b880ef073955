#pragma once

#include <cstdint>
#include <functional>

#include "core/utils/Vector2.h"

namespace twinspot {

// The output surface: its size in pixels and how the user interface scales onto it. The user interface
// is laid out for a 1080 x 1920 portrait reference and scaled by the window height.
class Screen {
public:
    static constexpr int REFERENCE_WIDTH = 1080;
    static constexpr int REFERENCE_HEIGHT = 1920;
    static constexpr int DEFAULT_WINDOW_WIDTH = 540;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 960;

    static int Width();
    static int Height();
    // Called by the backend when the drawable size changes.
    static void SetSize(int width, int height);
    // Canvas units to pixels: height / 1920.
    static float ScaleFactor();
    // Increases whenever the size changes, so that layouts can tell they are stale.
    static std::uint64_t Generation();

    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    // The backend's way of switching; without one the flag is only remembered.
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    static float Dpi();
    static void SetDpi(float dpi);

    // A point of a window of windowWidth x windowHeight points (origin top-left, y down) in screen pixels
    // (origin bottom-left, y up). On a high-DPI display the drawable has more pixels than the window has
    // points, and the screen size is the drawable's.
    static Vector2 FromWindowPoint(float x, float y, int windowWidth, int windowHeight);
};

} // namespace twinspot
