/*
 * Turns quads and triangles in y-up pixels into SDL calls or, while fingerprinting, into a hash of
 * what would be drawn. DrawQuad first tries DrawRectangle, a single fill or copy, and otherwise
 * cuts the quad into triangles. AppendTriangle splits those too large for the software rasteriser
 * and fills the shared arrays _xy, _uv and _rgba, which are cleared before each batch and sent by
 * Submit. Clear rereads the output size that the y flips depend on, so it belongs before the
 * frame's other drawing.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace twinspot {
namespace {

// Clamps first, then rounds to the nearest step: 0.5 gives 127.5 and so 128. An alpha below about
// 0.002 becomes 0, which Visible counts as transparent.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Twice the triangle's area, in pixels.
double DoubledArea(Vector2 a, Vector2 b, Vector2 c) {
    // The cross product of two edges, with abs so that the winding does not matter. Corners (0,0),
    // (0,10) and (20,0) give 200.
    return std::abs(static_cast<double>(b.x - a.x) * static_cast<double>(c.y - a.y) -
                    static_cast<double>(b.y - a.y) * static_cast<double>(c.x - a.x));
}

float SquaredDistance(Vector2 a, Vector2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Texture coordinates and colour are averaged along with the position, so the halves of a split
// triangle continue the same gradients.
Vertex Midpoint(const Vertex& p, const Vertex& q) {
    return {(p.position + q.position) * 0.5f, (p.uv + q.uv) * 0.5f,
            Color{(p.color.r + q.color.r) * 0.5f, (p.color.g + q.color.g) * 0.5f, (p.color.b + q.color.b) * 0.5f,
                  (p.color.a + q.color.a) * 0.5f}};
}

} // namespace

// Open makes this renderer's id the current one. Submit and DrawRectangle pass the id to the
// texture, and the destructor closes it.
Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer), _id(RenderDevice::Open()) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Room for 1024 vertices: two floats each for position and texture, four bytes for colour.
    // Clearing a vector keeps its capacity, so later draws reuse the memory.
    _xy.reserve(2048);
    _uv.reserve(2048);
    _rgba.reserve(4096);
}

Renderer::~Renderer() { RenderDevice::Close(_id); }

void Renderer::BeginFingerprint() {
    constexpr std::uint64_t FNV_OFFSET = 1469598103934665603ull;
    _fingerprinting = true;
    _hash = FNV_OFFSET;
}

std::uint64_t Renderer::EndFingerprint() {
    _fingerprinting = false;
    return _hash;
}

void Renderer::Mix(const void* data, std::size_t size) {
    constexpr std::uint64_t FNV_PRIME = 1099511628211ull;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // Multiplying after each byte makes the result depend on the order of the bytes, and so on
        // the order of the draws.
        _hash = (_hash ^ bytes[i]) * FNV_PRIME;
    }
}

// Tests only the bounding box, so a slanted shape that just misses the output may still count as
// visible. One alpha above zero is enough, since colour fades between the corners. The list of
// points must not be empty.
bool Renderer::Visible(std::initializer_list<Vector2> points, std::initializer_list<float> alphas) const {
    if (std::all_of(alphas.begin(), alphas.end(), [](float a) { return Channel(a) == 0; })) {
        return false;
    }
    float left = points.begin()->x;
    float right = left;
    float bottom = points.begin()->y;
    float top = bottom;
    for (const Vector2& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return right > left && top > bottom && right > 0.0f && left < static_cast<float>(_width) && top > 0.0f &&
           bottom < static_cast<float>(_height);
}

void Renderer::MixPoint(Vector2 point) {
    // A sixteenth of a pixel (or texel): what the rasteriser can tell apart, so that float noise in a
    // layout at rest draws no frame.
    const std::array<long, 2> steps{std::lround(point.x * 16.0f), std::lround(point.y * 16.0f)};
    // For example, x at 10.00 and at 10.02 both give 160, while 10.05 gives 161.
    Mix(steps.data(), sizeof steps);
}

void Renderer::MixColor(Color color) {
    const std::array<std::uint8_t, 4> bytes{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    Mix(bytes.data(), bytes.size());
}

void Renderer::MixTexture(const Texture* texture) {
    const std::uint64_t serial = texture != nullptr ? texture->Serial() : 0;
    Mix(&serial, sizeof serial);
}

void Renderer::Clear(Color color) {
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    if (_fingerprinting) {
        Mix(&_width, sizeof _width);
        Mix(&_height, sizeof _height);
        MixColor(color);
        return;
    }
    // Drops a clip left by earlier drawing, so what follows starts unlimited.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(_renderer);
}

void Renderer::SetClip(const Rect* clip) {
    if (clip == nullptr) {
        if (_fingerprinting) {
            // Cannot be confused with a real clip, whose width and height are at least 1 by the
            // time it is mixed.
            const std::array<int, 4> none{0, 0, 0, 0};
            Mix(none.data(), sizeof none);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        return;
    }
    // Rounds outwards to keep each pixel the clip touches, and flips y, so YMax gives the top.
    // With a height of 600, a clip from y 100.5 to 150.5 runs from 449 up to 500, which is 51
    // rows.
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->XMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(_height) - clip->YMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(_height) - clip->y));
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off screen hides all.
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0) {
        rect = {-2, -2, 1, 1};
    }
    if (_fingerprinting) {
        // The whole pixels the clip keeps, as SDL gets them: a clip that moves within a pixel changes nothing.
        const std::array<int, 4> kept{rect.x, rect.y, rect.w, rect.h};
        Mix(kept.data(), sizeof kept);
        return;
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

double Renderer::MaxTriangleArea(const Texture* texture) const {
    if (!_software || texture == nullptr) {
        return 0.0;
    }
    // The 1 prevents a division by zero for an empty texture. A 1024 by 512 texture allows
    // 134217728 / 1024 = 131072 square pixels per triangle.
    const int side = std::max({texture->Width(), texture->Height(), 1});
    return SOFTWARE_AREA_TEXELS_LIMIT / static_cast<double>(side);
}

void Renderer::Append(const Vertex& v, float texW, float texH) {
    _xy.push_back(v.position.x);
    // Only the position is flipped; texture v already grows downwards and is just scaled from
    // texels to SDL's 0 to 1 range.
    _xy.push_back(static_cast<float>(_height) - v.position.y);
    _uv.push_back(v.uv.x / texW);
    _uv.push_back(v.uv.y / texH);
    _rgba.push_back(Channel(v.color.r));
    _rgba.push_back(Channel(v.color.g));
    _rgba.push_back(Channel(v.color.b));
    _rgba.push_back(Channel(v.color.a));
}

void Renderer::AppendTriangle(const Vertex& a, const Vertex& b, const Vertex& c, float texW, float texH,
                              double maxArea, int depth) {
    constexpr int MAX_DEPTH = 16;
    const double area = 0.5 * DoubledArea(a.position, b.position, c.position);
    // The depth cap bounds the recursion to 2^16 pieces per triangle; at that depth a piece is
    // emitted whatever its size.
    if (maxArea <= 0.0 || area <= maxArea || depth >= MAX_DEPTH) {
        Append(a, texW, texH);
        Append(b, texW, texH);
        Append(c, texW, texH);
        return;
    }
    // Halve at the middle of the longest side: both halves keep the other two corners.
    const float ab = SquaredDistance(a.position, b.position);
    const float bc = SquaredDistance(b.position, c.position);
    const float ca = SquaredDistance(c.position, a.position);
    // p and q become the ends of the longest side and r the corner facing it. The corners are
    // rotated, not swapped, so both halves keep the winding.
    const Vertex* p = &a;
    const Vertex* q = &b;
    const Vertex* r = &c;
    if (bc >= ab && bc >= ca) {
        p = &b;
        q = &c;
        r = &a;
    } else if (ca >= ab && ca >= bc) {
        p = &c;
        q = &a;
        r = &b;
    }
    const Vertex m = Midpoint(*p, *q);
    // Each half has half the area: with a limit of 131072, a triangle of 400000 becomes two of
    // 200000, then four of 100000.
    AppendTriangle(*p, m, *r, texW, texH, maxArea, depth + 1);
    AppendTriangle(m, *q, *r, texW, texH, maxArea, depth + 1);
}

void Renderer::Submit(Texture* texture) {
    SDL_Texture* native = texture != nullptr ? texture->On(_renderer, _id) : nullptr;
    // There are two floats per vertex. Without an index list SDL takes the vertices three by
    // three, and the strides are in bytes.
    const auto count = static_cast<int>(_xy.size() / 2);
    SDL_RenderGeometryRaw(_renderer, native, _xy.data(), 2 * static_cast<int>(sizeof(float)),
                          reinterpret_cast<const SDL_Color*>(_rgba.data()), 4, _uv.data(),
                          2 * static_cast<int>(sizeof(float)), count, nullptr, 0, 0);
}

void Renderer::DrawTriangles(Texture* texture, const Vertex* vertices, int count) {
    if (count < 3) {
        return;
    }
    if (_fingerprinting) {
        bool seen = false;
        // One visible triangle brings the whole batch into the hash, hidden ones included; a batch
        // with none leaves it untouched.
        for (int i = 0; i + 2 < count && !seen; i += 3) {
            seen = Visible({vertices[i].position, vertices[i + 1].position, vertices[i + 2].position},
                           {vertices[i].color.a, vertices[i + 1].color.a, vertices[i + 2].color.a});
        }
        if (seen) {
            MixTexture(texture);
            for (int i = 0; i < count; ++i) {
                MixPoint(vertices[i].position);
                MixPoint(vertices[i].uv);
                MixColor(vertices[i].color);
            }
        }
        return;
    }
    const float texW = texture != nullptr ? static_cast<float>(texture->Width()) : 1.0f;
    const float texH = texture != nullptr ? static_cast<float>(texture->Height()) : 1.0f;
    const double maxArea = MaxTriangleArea(texture);
    _xy.clear();
    _uv.clear();
    _rgba.clear();
    for (int i = 0; i + 2 < count; i += 3) {
        AppendTriangle(vertices[i], vertices[i + 1], vertices[i + 2], texW, texH, maxArea, 0);
    }
    Submit(texture);
}

bool Renderer::DrawRectangle(Texture* texture, const std::array<Vector2, 4>& corners, float u0, float v0, float u1,
                             float v1, Color color) {
    const auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    const auto whole = [&same](float a) { return same(a, std::round(a)); };
    // Upright and not mirrored, over whole texels of the texture: a blit, not two triangles.
    if (!same(corners[0].x, corners[1].x) || !same(corners[3].x, corners[2].x) || !same(corners[0].y, corners[3].y) ||
        !same(corners[1].y, corners[2].y) || corners[3].x <= corners[0].x || corners[1].y <= corners[0].y) {
        return false;
    }
    // Each edge goes to its nearest pixel boundary, the pixels whose centres are inside; neighbours that share
    // an edge (the cells of a nine-slice) share its pixel boundary, so no seam opens between them.
    const auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
    // With edges at 10.4 and 20.6 the target runs from 10 to 21, 11 pixels wide. The y edges are
    // flipped before rounding, so the upper corner gives the top.
    const int left = edge(corners[0].x);
    const int right = edge(corners[3].x);
    const int top = edge(static_cast<float>(_height) - corners[1].y);
    const int bottom = edge(static_cast<float>(_height) - corners[0].y);
    if (right <= left || bottom <= top) {
        return true; // covers no pixel centre
    }
    const SDL_Rect target{left, top, right - left, bottom - top};
    if (texture == nullptr) {
        // An opaque fill replaces what is below: without blending the software renderer fills ten times faster.
        const std::uint8_t alpha = Channel(color.a);
        SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
        if (alpha == 255) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        }
        const bool filled = SDL_RenderFillRect(_renderer, &target) == 0;
        if (alpha == 255) {
            // The constructor turns blending on once and later translucent fills rely on it, so it
            // has to be restored.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
        return filled;
    }
    // SDL_RenderCopy takes a source rectangle in integers, so fractional or reversed regions go
    // back to DrawQuad as triangles. A plain fill has no use for these coordinates and is handled
    // before this test.
    if (!whole(u0) || !whole(v0) || !whole(u1) || !whole(v1) || u1 <= u0 || v1 <= v0) {
        return false;
    }
    SDL_Texture* native = texture->On(_renderer, _id);
    if (native == nullptr) {
        return true; // nothing to draw with, the geometry path would draw nothing either
    }
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                          static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    // Modulation costs the software renderer a slower blit: only a tinted or faded draw pays it.
    const bool tinted = Channel(color.r) != 255 || Channel(color.g) != 255 || Channel(color.b) != 255;
    const bool faded = Channel(color.a) != 255;
    if (tinted) {
        SDL_SetTextureColorMod(native, Channel(color.r), Channel(color.g), Channel(color.b));
    }
    if (faded) {
        SDL_SetTextureAlphaMod(native, Channel(color.a));
    }
    const bool drawn = SDL_RenderCopy(_renderer, native, &source, &target) == 0;
    // Modulation stays with the texture and an untinted draw sets none, so without this reset the
    // next draw would inherit the tint.
    if (tinted) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
    }
    if (faded) {
        SDL_SetTextureAlphaMod(native, 255);
    }
    return drawn;
}

void Renderer::DrawQuad(Texture* texture, const std::array<Vector2, 4>& corners, float u0, float v0, float u1,
                        float v1, Color color) {
    if (_fingerprinting) {
        if (!Visible({corners[0], corners[1], corners[2], corners[3]}, {color.a})) {
            return;
        }
        MixTexture(texture);
        for (const Vector2& corner : corners) {
            MixPoint(corner);
        }
        MixPoint({u0, v0});
        MixPoint({u1, v1});
        MixColor(color);
        return;
    }
    if (DrawRectangle(texture, corners, u0, v0, u1, v1, color)) {
        return;
    }
    // Corners: bottom-left, top-left, top-right, bottom-right; texture v grows downwards. A quad too large
    // for the software rasteriser becomes a grid of cells sharing their edges (no cracks between them).
    const double maxArea = MaxTriangleArea(texture);
    const double half = 0.5 * std::max(DoubledArea(corners[0], corners[1], corners[2]),
                                       DoubledArea(corners[0], corners[2], corners[3]));
    constexpr int MAX_CELLS = 32;
    // The grid has as many cells per side as bring each triangle under the limit. For 400000
    // against 131072 the ratio is about 3.05 and its root 1.75, so 2 by 2 cells, with triangles of
    // 100000 in a parallelogram.
    const int cells = maxArea > 0.0 && half > maxArea
                          ? std::min(MAX_CELLS, static_cast<int>(std::ceil(std::sqrt(half / maxArea))))
                          : 1;
    const float texW = texture != nullptr ? static_cast<float>(texture->Width()) : 1.0f;
    const float texH = texture != nullptr ? static_cast<float>(texture->Height()) : 1.0f;
    // Blends along the bottom and top edges by s, then between them by t. At t = 0 v is v1, the
    // lower edge of the texture region. Neighbouring cells ask for the same i and j and so get
    // identical corners.
    const auto at = [&](int i, int j) {
        const float s = static_cast<float>(i) / static_cast<float>(cells);
        const float t = static_cast<float>(j) / static_cast<float>(cells);
        const Vector2 bottom = corners[0] + (corners[3] - corners[0]) * s;
        const Vector2 top = corners[1] + (corners[2] - corners[1]) * s;
        return Vertex{bottom + (top - bottom) * t, {u0 + (u1 - u0) * s, v1 + (v0 - v1) * t}, color};
    };
    _xy.clear();
    _uv.clear();
    _rgba.clear();
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const Vertex bl = at(i, j);
            const Vertex tl = at(i, j + 1);
            const Vertex tr = at(i + 1, j + 1);
            const Vertex br = at(i + 1, j);
            // Both triangles share the diagonal from bottom-left to top-right. AppendTriangle
            // halves further whatever the 32-cell cap left too large.
            AppendTriangle(bl, tl, tr, texW, texH, maxArea, 0);
            AppendTriangle(bl, tr, br, texW, texH, maxArea, 0);
        }
    }
    Submit(texture);
}

// The caller owns the returned surface and frees it. Its size is the one last read by the
// constructor or Clear.
SDL_Surface* Renderer::ReadPixels() const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    // The clip is not put back afterwards; set it again before drawing under one.
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

} // namespace twinspot
