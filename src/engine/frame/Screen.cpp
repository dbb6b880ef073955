#include "engine/frame/Screen.h"

#include <algorithm>

namespace twinspot {
namespace {

struct ScreenState {
    int width = Screen::DEFAULT_WINDOW_WIDTH;
    int height = Screen::DEFAULT_WINDOW_HEIGHT;
    std::uint64_t generation = 0;
    bool fullScreen = false;
    float dpi = 96.0f;
    std::function<void(bool)> fullScreenHandler;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != State().width || height != State().height) {
        State().width = width;
        State().height = height;
        ++State().generation;
    }
}

float Screen::ScaleFactor() { return static_cast<float>(State().height) / static_cast<float>(REFERENCE_HEIGHT); }

std::uint64_t Screen::Generation() { return State().generation; }

bool Screen::FullScreen() { return State().fullScreen; }

void Screen::SetFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
    if (State().fullScreenHandler) {
        State().fullScreenHandler(fullScreen);
    }
}

void Screen::SetFullScreenHandler(std::function<void(bool)> handler) { State().fullScreenHandler = std::move(handler); }

float Screen::Dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }

Vector2 Screen::FromWindowPoint(float x, float y, int windowWidth, int windowHeight) {
    const float kx = static_cast<float>(Width()) / static_cast<float>(std::max(1, windowWidth));
    const float ky = static_cast<float>(Height()) / static_cast<float>(std::max(1, windowHeight));
    return {x * kx, static_cast<float>(Height()) - y * ky};
}

} // namespace twinspot
