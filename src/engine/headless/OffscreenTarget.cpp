/*
 * Draws UI lists with SDL's software renderer into a 32-bit surface in memory and saves its pixels
 * as PNG. Create builds a chain of surface, SDL renderer and engine renderer, and Release undoes
 * it from the far end; construction, resizing and destruction all go through these two. When a
 * step of Create fails, the later members stay null, so Valid is false and Draw does nothing.
 */
#include "engine/headless/OffscreenTarget.h"

#include <SDL.h>

#include "core/log/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

namespace twinspot {

OffscreenTarget::OffscreenTarget(int width, int height) { Create(width, height); }

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Create(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface == nullptr) {
        Log::Error("OffscreenTarget", std::string("cannot create a surface: ") + SDL_GetError());
        return;
    }
    _sdlRenderer = SDL_CreateSoftwareRenderer(_surface);
    if (_sdlRenderer == nullptr) {
        Log::Error("OffscreenTarget", std::string("cannot create a software renderer: ") + SDL_GetError());
        return;
    }
    _renderer = std::make_unique<Renderer>(_sdlRenderer);
}

void OffscreenTarget::Release() {
    // It was built on _sdlRenderer, so it must go first.
    _renderer.reset();
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
        _sdlRenderer = nullptr;
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
}

int OffscreenTarget::Width() const { return _surface != nullptr ? _surface->w : 0; }
int OffscreenTarget::Height() const { return _surface != nullptr ? _surface->h : 0; }

void OffscreenTarget::Resize(int width, int height) {
    // Without a surface the size reads as 0 by 0, so asking for a real size tries creation again.
    if (width != Width() || height != Height()) {
        Release();
        Create(width, height);
    }
}

void OffscreenTarget::Draw(const UiDrawList& list) {
    if (_renderer != nullptr) {
        UiRenderer::Draw(*_renderer, list);
        // SDL may hold draw calls in a batch; the flush carries them out so that the surface's
        // pixels are current.
        SDL_RenderFlush(_sdlRenderer);
    }
}

bool OffscreenTarget::SavePng(const std::string& path, std::string& error) const {
    return twinspot::SavePng(_surface, path, error);
}

} // namespace twinspot
