/*
 * Reads a PNG held in memory into a new RGBA32 surface and writes a surface out as a PNG file.
 * Both directions work on a png_image whose wrapper frees libpng's state on each way out. libpng
 * signals failure with a zero result and leaves the reason in the image's message, which is copied
 * into error before the wrapper goes.
 */
#include "engine/assets/PngCodec.h"

#include <cstring>
#include <memory>

#include <SDL.h>
#include <png.h>

namespace twinspot {
namespace {

// libpng's record of one image, freed however the work on it ends.
struct ImageRecord {
    png_image image{};
    // libpng refuses an image whose version is not filled in, so it is set before any other use.
    ImageRecord() { image.version = PNG_IMAGE_VERSION; }
    ~ImageRecord() { png_image_free(&image); }
    ImageRecord(const ImageRecord&) = delete;
    ImageRecord& operator=(const ImageRecord&) = delete;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

} // namespace

bool PngCodec::IsPng(const unsigned char* data, std::size_t size) {
    static constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first so that memcmp never reads past the end of short data.
    return size >= sizeof(SIGNATURE) && std::memcmp(data, SIGNATURE, sizeof(SIGNATURE)) == 0;
}

SDL_Surface* PngCodec::Decode(const unsigned char* data, std::size_t size, std::string& error) {
    ImageRecord record;
    if (png_image_begin_read_from_memory(&record.image, data, size) == 0) {
        error = record.image.message;
        return nullptr;
    }
    // Belongs between the two read calls: the first has filled in the size from the header, the
    // second converts the pixels to this format.
    record.image.format = PNG_FORMAT_RGBA;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(record.image.width),
                                                      static_cast<int>(record.image.height), 32,
                                                      SDL_PIXELFORMAT_RGBA32),
                       &SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    // The surface's own pitch is the row stride; for 8-bit components libpng counts it in bytes.
    if (png_image_finish_read(&record.image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        error = record.image.message;
        return nullptr;
    }
    return surface.release();
}

bool PngCodec::Write(SDL_Surface* surface, const std::string& path, std::string& error) {
    SurfacePtr converted(nullptr, &SDL_FreeSurface);
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            error = SDL_GetError();
            return false;
        }
        // converted stays the owner until the method ends, so the caller's surface is neither
        // changed nor freed.
        surface = converted.get();
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    ImageRecord record;
    record.image.width = static_cast<png_uint_32>(surface->w);
    record.image.height = static_cast<png_uint_32>(surface->h);
    record.image.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_file(&record.image, path.c_str(), 0, surface->pixels, surface->pitch, nullptr);
    if (locked) {
        SDL_UnlockSurface(surface);
    }
    if (written == 0) {
        error = record.image.message;
        return false;
    }
    return true;
}

} // namespace twinspot
