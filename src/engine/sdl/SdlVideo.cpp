/*
 * Starts two SDL subsystems, keeping SDL's error text on failure, and quits them only if they
 * started, which keeps SDL's reference counts balanced.
 */
#include "engine/sdl/SdlVideo.h"

#include <SDL.h>

namespace twinspot {

SdlVideo::SdlVideo() {
    _ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!_ok) {
        _error = SDL_GetError();
    }
}

std::string SdlVideo::DriverName() const {
    const char* name = _ok ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

SdlVideo::~SdlVideo() {
    if (_ok) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

} // namespace twinspot
