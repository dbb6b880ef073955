/*
 * Owns an SDL window and its renderer and joins them to an engine. Both Open overloads go through
 * Create; Attach then names the engine that receives the input and the screen size. From there
 * PumpEvents or WaitEvents takes events off SDL's queue, Handle turns each into queued input, a
 * pause or resume call or a state flag, and SyncSize passes on the drawable size. Drawing goes the
 * other way, from a draw list through UiRenderer to the window, and is skipped while the window is
 * hidden, except for screenshots.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "core/log/Log.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/KeyCode.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

namespace twinspot {
namespace {

KeyCode FromSdl(SDL_Keycode key) {
    // SDL's codes for letters and digits are their ASCII values, and the cast relies on KeyCode
    // using the same ones.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return KeyCode::Minus;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    default:
        break;
    }
    // SDL numbers the keypad 1 to 9 and then 0, so 0 needs its own case below. Keypad 3 gives '1'
    // + 2, which is '3'.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>('1' + (key - SDLK_KP_1));
    }
    if (key == SDLK_KP_0) {
        return static_cast<KeyCode>('0');
    }
    // Relies on F1 to F12 being consecutive in KeyCode as they are in SDL: F11 becomes F1 + 10.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

// Video drivers that open no visible window.
bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// Whether SDL_VIDEODRIVER names the driver (someone asked for an invisible window on purpose).
bool Requested(const std::string& driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    // A substring search, because the variable may hold a comma-separated list: "x11,offscreen"
    // names offscreen too.
    return wanted != nullptr && std::string(wanted).find(driver) != std::string::npos;
}

} // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    // Create starts text input only after it has a renderer, so without one there is nothing to
    // stop. The order below matters: the Renderer wrapper goes while the SDL renderer it was given
    // still exists, then that renderer, then its window. The video subsystem is a member and so is
    // released after this body.
    if (_sdlRenderer != nullptr) {
        SDL_StopTextInput();
    }
    _renderer.reset();
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    return Create(title, static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width,
                  height, error);
}

bool SdlWindow::Open(const std::string& title, const WindowPlacement& placement, std::string& error) {
    if (!Create(title, placement.x, placement.y, placement.width, placement.height, error)) {
        return false;
    }
    // A display unplugged since: the saved place may lie off every screen.
    const SDL_Point centre{placement.x + placement.width / 2, placement.y + placement.height / 2};
    bool onScreen = false;
    // The window counts as on screen when its centre lies within some display. With x 100 and
    // width 800 the centre is at 900 / 2 + 50 = 500 across; a display 1920 wide at 0 contains it.
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !onScreen; ++i) {
        SDL_Rect bounds{};
        onScreen = SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds) == SDL_TRUE;
    }
    if (!onScreen) {
        SDL_SetWindowPosition(_window, static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED));
    }
    // Comes after any centring, so that SetFullScreen records the corrected place as the one to
    // return to.
    if (placement.fullScreen) {
        SetFullScreen(true);
    }
    return true;
}

WindowPlacement SdlWindow::Placement() const {
    // Starts from the stored windowed values, which stand while the window is full screen;
    // otherwise the live position and size replace them.
    WindowPlacement p{_windowedX, _windowedY, _windowedWidth, _windowedHeight, false};
    if (_window == nullptr) {
        return p;
    }
    p.fullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!p.fullScreen) {
        SDL_GetWindowPosition(_window, &p.x, &p.y);
        SDL_GetWindowSize(_window, &p.width, &p.height);
    }
    return p;
}

bool SdlWindow::Create(const std::string& title, int x, int y, int width, int height, std::string& error) {
    _windowedWidth = width;
    _windowedHeight = height;
    // The scale quality is read when a texture is created, so it is set before there is a
    // renderer. The other two hints make touches arrive as mouse events but not the reverse, which
    // is why Handle needs only mouse cases.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    _video = std::make_unique<SdlVideo>();
    if (!_video->Ok()) {
        error = "no display (" + _video->Error() + ")";
        return false;
    }
    if (const std::string driver = _video->DriverName(); ShowsNothing(driver) && !Requested(driver)) {
        // Without a display SDL falls back to drivers that draw into memory: a window there is seen by nobody.
        error = "no display (SDL found only its '" + driver + "' video driver)";
        _video.reset();
        return false;
    }
    _window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        error = std::string("cannot create a window (") + SDL_GetError() + ")";
        return false;
    }
    // Tries a GPU renderer synchronised to the display first, then falls back to software, which
    // has no such request for vsync.
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (_sdlRenderer == nullptr) {
        _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_sdlRenderer == nullptr) {
        error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
        return false;
    }
    _renderer = std::make_unique<Renderer>(_sdlRenderer);
    float dpi = 0.0f;
    // On failure _dpi stays 0, and Attach then leaves the screen's density as it was.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        _dpi = dpi;
    }
    _wakeEvent = SDL_RegisterEvents(1);
    // Without this SDL may send no SDL_TEXTINPUT events, which Handle uses for typed text.
    SDL_StartTextInput();
    return true;
}

void SdlWindow::Attach(EngineContext& engine) {
    _engine = &engine;
    Screen& screen = engine.GetScreen();
    if (_dpi > 0.0f) {
        screen.SetDpi(_dpi);
    }
    // The handler captures this window, so it must not be called after the window is destroyed.
    screen.SetFullScreenHandler([this](bool fullScreen) { SetFullScreen(fullScreen); });
    SyncSize();
}

int SdlWindow::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    return w;
}

int SdlWindow::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    return h;
}

void SdlWindow::SyncSize() {
    if (_engine == nullptr) {
        return;
    }
    Screen& screen = _engine->GetScreen();
    const int w = DrawableWidth();
    const int h = DrawableHeight();
    // Runs after every pump as well as on size events, so the comparison keeps an unchanged size
    // from being set and logged again.
    if (w != screen.Width() || h != screen.Height()) {
        screen.SetSize(w, h);
        Log::Info("Screen", std::to_string(w) + "x" + std::to_string(h));
    }
}

// Mouse events count in window points while the screen counts in pixels, and on high-DPI displays
// the two differ, so the window's size in points goes along with the position. Needs an open
// window and an attached engine.
void SdlWindow::ToScreen(int x, int y, float& sx, float& sy) const {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const Vector2 at = _engine->GetScreen().FromWindowPoint(static_cast<float>(x), static_cast<float>(y), ww, wh);
    sx = at.x;
    sy = at.y;
}

void SdlWindow::SetPauseHandlers(std::function<void()> onPause, std::function<void()> onResume) {
    _onPause = std::move(onPause);
    _onResume = std::move(onResume);
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    const bool wasFull = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Saves the windowed place only on the way in. Saving again while already full screen would
    // overwrite it with the full-screen size, and Placement would report that.
    if (fullScreen && !wasFull) {
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    }
    SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::WaitEvents(double seconds) {
    SDL_Event event;
    // Rounds to the nearest millisecond: 0.0166 s becomes 17 ms. Below half a millisecond, or for
    // a negative time, the result is not positive and the call only handles what is already
    // pending.
    const int ms = static_cast<int>(seconds * 1000.0 + 0.5);
    if (ms > 0 && SDL_WaitEventTimeout(&event, ms) != 0) {
        Handle(event);
    }
    return PumpEvents();
}

void SdlWindow::Wake() {
    // The id is 0 until Create registers it and -1 when SDL had no event ids left; neither can be
    // pushed. Handle ignores the pushed event, as its arrival alone ends the wait.
    if (_wakeEvent == 0 || _wakeEvent == static_cast<std::uint32_t>(-1)) {
        return;
    }
    SDL_Event event{};
    event.type = _wakeEvent;
    SDL_PushEvent(&event);
}

bool SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    SyncSize();
    return !_closed;
}

void SdlWindow::Handle(const SDL_Event& event) {
    // Until Attach there is no input or screen to feed, so events are taken off the queue and
    // dropped.
    if (_engine == nullptr) {
        return;
    }
    Input& input = _engine->GetInput();
    float x = 0.0f;
    float y = 0.0f;
    switch (event.type) {
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            SyncSize();
            _stale = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            _stale = true;
            break;
        // Minimising often takes the focus as well, so the pause handler can run twice for one
        // user action, and likewise the resume handler; both must tolerate repeats. Losing focus
        // alone leaves _visible set, so an uncovered window keeps drawing.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            _visible = false;
            if (_onPause) {
                _onPause();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (_onPause) {
                _onPause();
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _visible = true;
            _stale = true;
            if (_onResume) {
                _onResume();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (_onResume) {
                _onResume();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            ToScreen(event.button.x, event.button.y, x, y);
            // Button events carry no modifier state, unlike key events, so it is asked of SDL. It
            // is set before the press is queued.
            input.SetCtrlHeld((SDL_GetModState() & KMOD_CTRL) != 0);
            input.QueuePointerDown({x, y});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            ToScreen(event.button.x, event.button.y, x, y);
            input.QueuePointerUp({x, y});
        }
        break;
    case SDL_MOUSEMOTION:
        ToScreen(event.motion.x, event.motion.y, x, y);
        input.QueuePointerMove({x, y});
        break;
    case SDL_MOUSEWHEEL:
        // preciseY keeps the fractions of a step that touchpads and smooth wheels report.
        input.QueueWheel(event.wheel.preciseY);
        break;
    case SDL_KEYDOWN: {
        const KeyCode key = FromSdl(event.key.keysym.sym);
        input.SetCtrlHeld((event.key.keysym.mod & KMOD_CTRL) != 0);
        // A held F11 repeats; only its first press switches full screen (the engine frame does that).
        if (key != KeyCode::None && !(key == KeyCode::F11 && event.key.repeat != 0)) {
            input.QueueKey(key, true);
        }
        break;
    }
    case SDL_KEYUP: {
        const KeyCode key = FromSdl(event.key.keysym.sym);
        input.SetCtrlHeld((event.key.keysym.mod & KMOD_CTRL) != 0);
        if (key != KeyCode::None) {
            input.QueueKey(key, false);
        }
        break;
    }
    // Typed text comes apart from key presses, as UTF-8 with the keyboard layout and input method
    // already applied.
    case SDL_TEXTINPUT:
        input.QueueText(event.text.text);
        break;
    default:
        break;
    }
}

void SdlWindow::Present(const UiDrawList& list) {
    if (!_visible) {
        return;
    }
    UiRenderer::Draw(*_renderer, list);
    SDL_RenderPresent(_sdlRenderer);
    ++_framesDrawn;
}

bool SdlWindow::PresentIfChanged(const UiDrawList& list) {
    if (!_visible) {
        return false;
    }
    // Returning early above leaves _shown and _stale alone, so a repaint that became due while
    // hidden is still due when the window shows again. Once drawn, the fingerprint becomes the one
    // the next list is compared with.
    const std::uint64_t print = UiRenderer::Fingerprint(*_renderer, list);
    if (print == _shown && !_stale) {
        return false;
    }
    Present(list);
    _shown = print;
    _stale = false;
    return true;
}

bool SdlWindow::SaveScreenshot(const UiDrawList& list, const std::string& path, std::string& error) {
    UiRenderer::Draw(*_renderer, list);
    // The pixels are read before presenting, because SDL leaves the back buffer's content
    // undefined afterwards. The caller owns the returned surface, which is freed below whether or
    // not the PNG was written.
    SDL_Surface* surface = _renderer->ReadPixels();
    SDL_RenderPresent(_sdlRenderer);
    if (surface == nullptr) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    const bool ok = SavePng(surface, path, error);
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace twinspot
