#pragma once

#include <string>

struct SDL_Surface;

namespace twinspot {

// Writes a surface as a PNG file, creating missing parent folders. On failure returns false with the
// reason in error.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);

} // namespace twinspot
