/*
 * Opens fonts through SDL_ttf on first request and keeps them, owned by the cache, until it is
 * destroyed. Get starts the library when needed and looks in the map before it goes to the disk.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include "engine/render/ReportOnce.h"

namespace twinspot {

FontCache& FontCache::Main() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (_initialised) {
        TTF_Quit();
    }
}

bool FontCache::EnsureInitialised() {
    // Two flags give three states (untried, ready, failed), so TTF_Init runs at most once.
    if (!_initialised && !_failed) {
        _initialised = TTF_Init() == 0;
        _failed = !_initialised;
        if (_failed) {
            ReportMissingOnce("FontCache", "SDL_ttf", TTF_GetError());
        }
    }
    return _initialised;
}

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
    if (pixelSize < 1 || !EnsureInitialised()) {
        return nullptr;
    }
    const auto key = std::make_pair(path, pixelSize);
    const auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        ReportMissingOnce("Text", path, TTF_GetError());
    }
    // A failed open is stored too, as nullptr, and the next call finds it.
    _fonts.emplace(key, font);
    return font;
}

} // namespace twinspot
