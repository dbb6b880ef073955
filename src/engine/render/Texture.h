#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace twinspot {

class RgbaImage;

// Decoded pixels (RGBA, 8 bits per channel) and, once drawn, their copy on the current renderer.
// Decoding may happen on any thread; the renderer copy is made on the main thread when first drawn.
class Texture {
public:
    // Takes ownership of the surface (converted to RGBA32 when needed); nullptr for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // Decodes a PNG or JPEG file; nullptr (reported once per path) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // The pixels of an image drawn by code; nullptr for an empty image or when no surface can be made.
    static std::shared_ptr<Texture> FromImage(const RgbaImage& image);
    // A texture of one colour, width x height (e.g. a placeholder or a test image).
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgba);

    explicit Texture(SDL_Surface* rgbaSurface);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return _surface; }
    // Unique for the process's lifetime: two textures never share it, even at the same address.
    std::uint64_t Serial() const { return _serial; }
    // The texture on the given renderer, made on first use (and again after a renderer change).
    SDL_Texture* On(SDL_Renderer* renderer, std::uint64_t rendererId);

private:
    SDL_Surface* _surface;
    std::uint64_t _serial;
    SDL_Texture* _texture = nullptr;
    std::uint64_t _rendererId = 0;
};

} // namespace twinspot
