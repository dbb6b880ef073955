#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace twinspot {

class Texture;

// A vertex in screen pixels (origin bottom-left, y up) with texture coordinates and colour.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Draws triangles onto an SDL renderer: the window's, or a software renderer writing into a surface.
// Converts from y-up screen pixels to the renderer's y-down pixels. Does not own the SDL renderer.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void Clear(Color color);
    int OutputWidth() const { return _width; }
    int OutputHeight() const { return _height; }
    // Limits drawing to a screen rectangle (y up); nullptr removes the limit.
    void SetClip(const Rect* clip);
    // Triangles (three vertices each) with an optional texture; nullptr draws plain colour.
    void DrawTriangles(Texture* texture, const Vertex* vertices, int count);
    // A quad given by corners bottom-left, top-left, top-right, bottom-right and texture coordinates
    // (u0, v0) at the top-left and (u1, v1) at the bottom-right of the texture region.
    void DrawQuad(Texture* texture, const std::array<Vector2, 4>& corners, float u0, float v0, float u1, float v1,
                  Color color);
    SDL_Renderer* Native() const { return _renderer; }
    // From BeginFingerprint to EndFingerprint the drawing calls draw nothing: they only mix what they
    // would draw (output size, clips, textures, corners, texture coordinates, colours) into a hash, so
    // that two passes over the same picture give the same value and any visible change another one.
    // Shapes that cover no pixel (transparent, flat, or off the output) leave the hash alone.
    void BeginFingerprint();
    std::uint64_t EndFingerprint();
    // The current output as a new RGBA surface (for screenshots); nullptr on failure.
    SDL_Surface* ReadPixels() const;

private:
    // The triangle's area (pixels) times the texture's larger side stays under this for SDL's software
    // rasteriser, whose 32-bit products of area and texel coordinates overflow (and crash) past 2^28.
    static constexpr double SOFTWARE_AREA_TEXELS_LIMIT = 134217728.0; // 2^27, half the overflow point

    void Mix(const void* data, std::size_t size);
    void MixPoint(Vector2 point);
    void MixColor(Color color);
    void MixTexture(const Texture* texture);
    // Whether a shape with these corners and alphas can colour a pixel of the output.
    bool Visible(std::initializer_list<Vector2> points, std::initializer_list<float> alphas) const;
    void Append(const Vertex& v, float texW, float texH);
    // Appends the triangle, halved along its longest side while it is too large for the software
    // rasteriser (maxArea pixels; 0 for no limit).
    void AppendTriangle(const Vertex& a, const Vertex& b, const Vertex& c, float texW, float texH, double maxArea,
                        int depth);
    void Submit(Texture* texture);
    // An upright, unmirrored quad over whole texels as one blit or fill (far cheaper than triangles for the
    // software renderer); false when the quad is not of that kind.
    bool DrawRectangle(Texture* texture, const std::array<Vector2, 4>& corners, float u0, float v0, float u1, float v1,
                       Color color);
    // The largest triangle area the software rasteriser takes for this texture; 0 when there is no limit.
    double MaxTriangleArea(const Texture* texture) const;

    SDL_Renderer* _renderer;
    bool _software = false;
    std::uint64_t _id;
    int _width = 0;
    int _height = 0;
    bool _fingerprinting = false;
    std::uint64_t _hash = 0;
    std::vector<float> _xy;
    std::vector<float> _uv;
    std::vector<std::uint8_t> _rgba;
};

} // namespace twinspot
