/*
 * Tells the image format from the bytes and decodes to the requested size. The JPEG decoder takes
 * the reduction as a factor, while a PNG is decoded in full and then halved here.
 */
#include "engine/assets/ImageDecoder.h"

#include <algorithm>

#include <SDL.h>

#include "engine/assets/JpegDecoder.h"
#include "engine/assets/PngCodec.h"

namespace twinspot {
namespace {

// Every pixel of the result the average of the (up to) 2x2 pixels it covers. Frees the source.
SDL_Surface* Halve(SDL_Surface* source, std::string& error) {
    // Rounds up so that an odd last column or row is kept: a width of 5 gives 3.
    const int width = (source->w + 1) / 2;
    const int height = (source->h + 1) / 2;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (half == nullptr) {
        error = SDL_GetError();
        SDL_FreeSurface(source);
        return nullptr;
    }
    const auto* from = static_cast<const Uint8*>(source->pixels);
    auto* to = static_cast<Uint8*>(half->pixels);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * 2;
        // Clamped to the last row, as x1 is to the last column. At width 5 the last result pixel
        // has x0 = 4 and x1 = 4, so that column counts twice and the divisor stays 4.
        const int y1 = std::min(y0 + 1, source->h - 1);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * 2;
            const int x1 = std::min(x0 + 1, source->w - 1);
            for (int channel = 0; channel < 4; ++channel) {
                const auto at = [&](int px, int py) {
                    return static_cast<unsigned>(from[py * source->pitch + px * 4 + channel]);
                };
                const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest: a sum of 10 gives 3. The largest sum, 1020, gives
                // 255 and still fits a byte.
                to[y * half->pitch + x * 4 + channel] = static_cast<Uint8>((sum + 2) / 4);
            }
        }
    }
    SDL_FreeSurface(source);
    return half;
}

} // namespace

SDL_Surface* ImageDecoder::Decode(const unsigned char* data, std::size_t size, Reduction reduction, std::string& error) {
    if (JpegDecoder::IsJpeg(data, size)) {
        return JpegDecoder::Decode(data, size, static_cast<unsigned>(reduction), error);
    }
    if (!PngCodec::IsPng(data, size)) {
        error = "neither a PNG nor a JPEG file";
        return nullptr;
    }
    SDL_Surface* surface = PngCodec::Decode(data, size, error);
    if (surface != nullptr && reduction == Reduction::Half) {
        surface = Halve(surface, error);
    }
    return surface;
}

} // namespace twinspot
