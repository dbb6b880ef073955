#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace twinspot {

// PNG through libpng's simplified interface, straight from and to 8-bit RGBA.
class PngCodec {
public:
    static bool IsPng(const unsigned char* data, std::size_t size);
    // A new RGBA32 surface owned by the caller, or nullptr with libpng's message in error. Thread-safe.
    static SDL_Surface* Decode(const unsigned char* data, std::size_t size, std::string& error);
    // Writes the surface (converted to RGBA first when it holds another format) as a PNG file.
    static bool Write(SDL_Surface* surface, const std::string& path, std::string& error);
};

} // namespace twinspot
