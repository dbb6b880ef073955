#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace twinspot {
namespace {

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer), _id(RenderDevice::Open()) {
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _xy.reserve(2048);
    _uv.reserve(2048);
    _rgba.reserve(4096);
}

Renderer::~Renderer() { RenderDevice::Close(_id); }

void Renderer::Clear(Color color) {
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(_renderer);
}

void Renderer::SetClip(const Rect* clip) {
    if (clip == nullptr) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->XMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(_height) - clip->YMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(_height) - clip->y));
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off screen hides all.
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0) {
        rect = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

void Renderer::DrawTriangles(Texture* texture, const Vertex* vertices, int count) {
    if (count < 3) {
        return;
    }
    SDL_Texture* native = texture != nullptr ? texture->On(_renderer, _id) : nullptr;
    const float texW = texture != nullptr ? static_cast<float>(texture->Width()) : 1.0f;
    const float texH = texture != nullptr ? static_cast<float>(texture->Height()) : 1.0f;
    _xy.clear();
    _uv.clear();
    _rgba.clear();
    const auto height = static_cast<float>(_height);
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        _xy.push_back(v.position.x);
        _xy.push_back(height - v.position.y);
        _uv.push_back(v.uv.x / texW);
        _uv.push_back(v.uv.y / texH);
        _rgba.push_back(Channel(v.color.r));
        _rgba.push_back(Channel(v.color.g));
        _rgba.push_back(Channel(v.color.b));
        _rgba.push_back(Channel(v.color.a));
    }
    SDL_RenderGeometryRaw(_renderer, native, _xy.data(), 2 * static_cast<int>(sizeof(float)),
                          reinterpret_cast<const SDL_Color*>(_rgba.data()), 4, _uv.data(),
                          2 * static_cast<int>(sizeof(float)), count, nullptr, 0, 0);
}

void Renderer::DrawQuad(Texture* texture, const std::array<Vector2, 4>& corners, float u0, float v0, float u1,
                        float v1, Color color) {
    // Corners: bottom-left, top-left, top-right, bottom-right; texture v grows downwards.
    const std::array<Vertex, 6> vertices{{
        {corners[0], {u0, v1}, color},
        {corners[1], {u0, v0}, color},
        {corners[2], {u1, v0}, color},
        {corners[0], {u0, v1}, color},
        {corners[2], {u1, v0}, color},
        {corners[3], {u1, v1}, color},
    }};
    DrawTriangles(texture, vertices.data(), 6);
}

SDL_Surface* Renderer::ReadPixels() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

} // namespace twinspot
