/*
 * Turns files, surfaces, drawn images or a single colour into textures that own an RGBA32 surface,
 * and uploads them to a renderer on demand. The surface is kept for the texture's whole life, so
 * On can upload it again when the renderer id changes. That id also tells the destructor whether
 * the uploaded copy can still be destroyed.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/assets/ImageDecoder.h"
#include "engine/io/AtomicFile.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/ReportOnce.h"

namespace twinspot {
namespace {

// Textures are made on decoding threads too.
std::uint64_t NextSerial() {
    // Relaxed order is enough: the number only has to be unique, and no other data is published
    // through it.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed before the result is checked, because ownership was taken even if
        // the conversion fails.
        SDL_FreeSurface(surface);
        if (converted == nullptr) {
            return nullptr;
        }
        surface = converted;
    }
    return std::make_shared<Texture>(surface);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::string bytes;
    std::string error;
    SDL_Surface* surface = nullptr;
    if (AtomicFile::ReadAll(path, bytes, error)) {
        surface = ImageDecoder::Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                       ImageDecoder::Reduction::None, error);
    }
    // A failed read and a failed decode both end here with a null surface.
    if (surface == nullptr) {
        ReportMissingOnce("Texture", path, error);
        return nullptr;
    }
    return FromSurface(surface);
}

std::shared_ptr<Texture> Texture::FromImage(const RgbaImage& image) {
    if (image.Width() == 0 || image.Height() == 0) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(image.Width()) * 4;
    // Copied row by row because the surface's pitch may be larger than the image's tightly packed
    // rows, which are 12 bytes for a width of 3.
    for (int y = 0; y < image.Height(); ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    image.Bytes() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return std::make_shared<Texture>(surface);
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    // Red is in the highest byte: 0xFF800040 gives r 255, g 128, b 0 and a 64.
    const auto r = static_cast<Uint8>(rgba >> 24);
    const auto g = static_cast<Uint8>(rgba >> 16);
    const auto b = static_cast<Uint8>(rgba >> 8);
    const auto a = static_cast<Uint8>(rgba);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    return std::make_shared<Texture>(surface);
}

Texture::Texture(SDL_Surface* rgbaSurface) : _surface(rgbaSurface), _serial(NextSerial()) {}

Texture::~Texture() {
    // SDL destroys a renderer's textures together with the renderer, so a handle from an earlier
    // one must not be destroyed again.
    if (_texture != nullptr && _rendererId == RenderDevice::CurrentId()) {
        SDL_DestroyTexture(_texture);
    }
    SDL_FreeSurface(_surface);
}

int Texture::Width() const { return _surface->w; }
int Texture::Height() const { return _surface->h; }

SDL_Texture* Texture::On(SDL_Renderer* renderer, std::uint64_t rendererId) {
    if (_texture != nullptr && _rendererId == rendererId) {
        return _texture;
    }
    // A failed upload leaves _texture null, so the next call tries again.
    _texture = SDL_CreateTextureFromSurface(renderer, _surface);
    _rendererId = rendererId;
    if (_texture != nullptr) {
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    }
    return _texture;
}

} // namespace twinspot
