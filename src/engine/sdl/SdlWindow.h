#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/WindowPlacement.h"
#include "engine/sdl/SdlVideo.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace twinspot {

class EngineContext;
class Renderer;
class UiDrawList;

// The game's window: resizable, high-DPI aware (the screen size is the drawable size in pixels), F11
// switches full screen. Feeds pointer, wheel, key and text events into the input of the engine it is
// attached to and keeps that engine's screen at the drawable size.
class SdlWindow {
public:
    SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // False with the reason in error when no window can be made (no display, no video driver).
    bool Open(const std::string& title, int width, int height, std::string& error);
    // Opens where the window was last time (size, place, full screen); a place on no display now is
    // replaced by a centred window of the same size.
    bool Open(const std::string& title, const WindowPlacement& placement, std::string& error);
    // The window's size and place now (in window points, the size outside full screen).
    WindowPlacement Placement() const;
    // Drives the engine from now on: its screen takes the window's size, density and full-screen switch,
    // its input the window's events. The window outlives the engine's use of it.
    void Attach(EngineContext& engine);
    // Handles pending events; false once the window was closed.
    bool PumpEvents();
    // Sleeps until an event comes (input, a window change, a Wake) or the time is up, then handles every
    // pending event; false once the window was closed.
    bool WaitEvents(double seconds);
    // Ends a WaitEvents early; any thread may call it.
    void Wake();
    // Draws and shows the list; nothing while the window is hidden or minimised.
    void Present(const UiDrawList& list);
    // Like Present, but only when the picture differs from the one on the screen (or the screen needs
    // repainting after being uncovered or resized). True when it drew.
    bool PresentIfChanged(const UiDrawList& list);
    // Hidden or minimised windows draw nothing.
    bool Visible() const { return _visible; }
    // Frames drawn into the window so far.
    long FramesDrawn() const { return _framesDrawn; }
    // Draws the list, writes it as a PNG and shows it.
    bool SaveScreenshot(const UiDrawList& list, const std::string& path, std::string& error);
    void SetFullScreen(bool fullScreen);
    // Called when the window is hidden, minimised or loses focus, and when it comes back.
    void SetPauseHandlers(std::function<void()> onPause, std::function<void()> onResume);
    int DrawableWidth() const;
    int DrawableHeight() const;

private:
    bool Create(const std::string& title, int x, int y, int width, int height, std::string& error);
    void Handle(const SDL_Event& event);
    void SyncSize();
    // Window coordinates (points, y down) to screen pixels (y up).
    void ToScreen(int x, int y, float& sx, float& sy) const;

    std::unique_ptr<SdlVideo> _video;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    EngineContext* _engine = nullptr;
    float _dpi = 0.0f;
    bool _closed = false;
    bool _visible = true;
    // The fingerprint of the picture on the screen; the next PresentIfChanged draws when it is stale.
    std::uint64_t _shown = 0;
    bool _stale = true;
    long _framesDrawn = 0;
    std::uint32_t _wakeEvent = 0;
    // The last size and place outside full screen, kept while the window is full screen.
    int _windowedX = 0;
    int _windowedY = 0;
    int _windowedWidth = 0;
    int _windowedHeight = 0;
    std::function<void()> _onPause;
    std::function<void()> _onResume;
};

} // namespace twinspot
