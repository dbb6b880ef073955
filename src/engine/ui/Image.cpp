/*
 * Draws a sprite or plain colour as one quad, a nine-slice grid or a partial fill. Draw picks the
 * path after working out the colour and the target rectangle. Geometry is computed in the node's
 * local space with y up and passed through the entry's world transform just before it goes to the
 * renderer, while texture coordinates are in sprite pixels with v down, so the two vertical
 * directions have to be flipped against each other.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {
namespace {

constexpr float PI = 3.14159265f;

// Maps a point of the drawn rectangle to the sprite's texture pixels (v grows downwards).
struct UvMap {
    Rect rect;
    Rect region;
    Vector2 operator()(Vector2 p) const {
        // A zero-sized rectangle maps to the region's start instead of dividing by zero.
        const float fx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
        const float fy = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
        return {region.x + fx * region.width, region.y + (1.0f - fy) * region.height};
    }
};

// Order is bottom-left, top-left, top-right, bottom-right in local space; the quads below pair it
// with left, top, right and bottom texture edges.
std::array<Vector2, 4> Corners(const Affine2D& world, const Rect& r) {
    return {world.Apply({r.x, r.y}), world.Apply({r.x, r.YMax()}), world.Apply({r.XMax(), r.YMax()}),
            world.Apply({r.XMax(), r.y})};
}

} // namespace

// Compares height-to-width ratios: a relatively taller image keeps the full height, otherwise the
// full width, and the pivot shares out the spare space. A 100x100 image in a 200x100 rectangle has
// a = 1 and e = 0.5, so it is 100 wide, and pivot 0.5 shifts it right by 50. Empty sizes return
// the rectangle unchanged, which also avoids dividing by zero.
Rect Image::FitPreservingAspect(const Rect& rect, Vector2 pivot, Vector2 imageSize) {
    if (imageSize.x <= 0.0f || imageSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const float w = rect.width;
    const float h = rect.height;
    const float a = imageSize.y / imageSize.x;
    const float e = h / w;
    if (a > e) {
        const float dw = h / a;
        const float ox = (w - (e / a) * w) * pivot.x;
        return {rect.x + ox, rect.y, dw, h};
    }
    const float dh = a * w;
    const float oy = (h - (a / e) * h) * pivot.y;
    return {rect.x, rect.y + oy, w, dh};
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!_preserveAspect || _sprite == nullptr || _type != Type::Simple) {
        return rect;
    }
    return FitPreservingAspect(rect, GetNode().Pivot(), {_sprite->Width(), _sprite->Height()});
}

void Image::Draw(Renderer& renderer, const UiEntry& entry) {
    const Color color = DrawColor(entry.alpha);
    if (color.a <= 0.0f) {
        return;
    }
    const Rect rect = DrawRect(entry.rect);
    // A sliced image without a sprite or without borders falls through to the plain quad at the
    // end.
    if (_type == Type::Sliced && _sprite != nullptr && !_sprite->Border().IsZero()) {
        DrawSliced(renderer, entry, rect, color);
        return;
    }
    if (_type == Type::Filled) {
        DrawFilled(renderer, entry, rect, color);
        return;
    }
    Texture* texture = _sprite != nullptr ? _sprite->GetTexture().get() : nullptr;
    const Rect region = _sprite != nullptr ? _sprite->Region() : Rect{};
    renderer.DrawQuad(texture, Corners(entry.world, rect), region.x, region.y, region.XMax(), region.YMax(), color);
}

void Image::DrawSliced(Renderer& renderer, const UiEntry& entry, const Rect& rect, Color color) {
    const SpriteBorder& b = _sprite->Border();
    const Rect& region = _sprite->Region();
    // Borders shrink together when the rectangle is smaller than both borders.
    const float sx = std::min(1.0f, b.left + b.right > 0.0f ? rect.width / (b.left + b.right) : 1.0f);
    // Capped at 1 so borders shrink but do not stretch. Borders of 20 and 20 in a length of 30
    // give 0.75, so both become 15 and the middle cell is empty.
    const float sy = std::min(1.0f, b.bottom + b.top > 0.0f ? rect.height / (b.bottom + b.top) : 1.0f);
    const std::array<float, 4> xs{rect.x, rect.x + b.left * sx, rect.XMax() - b.right * sx, rect.XMax()};
    const std::array<float, 4> ys{rect.y, rect.y + b.bottom * sy, rect.YMax() - b.top * sy, rect.YMax()};
    const std::array<float, 4> us{region.x, region.x + b.left, region.XMax() - b.right, region.XMax()};
    // Listed from the bottom edge up to match ys, hence starting at the region's largest v.
    // Texture borders are not scaled, so a shrunken border still shows its whole strip of the
    // sprite.
    const std::array<float, 4> vs{region.YMax(), region.YMax() - b.bottom, region.y + b.top, region.y};
    Texture* texture = _sprite->GetTexture().get();
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            const Rect cell = Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            renderer.DrawQuad(texture, Corners(entry.world, cell), us[col], vs[row + 1], us[col + 1], vs[row], color);
        }
    }
}

void Image::DrawFilled(Renderer& renderer, const UiEntry& entry, const Rect& rect, Color color) {
    if (_fillAmount <= 0.0f) {
        return;
    }
    Texture* texture = _sprite != nullptr ? _sprite->GetTexture().get() : nullptr;
    // Maps over the full rectangle rather than the filled part, so a partial fill crops the image
    // instead of squeezing it.
    const UvMap uv{rect, _sprite != nullptr ? _sprite->Region() : Rect{}};
    if (_fillMethod != FillMethod::Radial360) {
        Rect part = rect;
        if (_fillMethod == FillMethod::Horizontal) {
            // A 200 wide rectangle at 0.25 gives a 50 wide part, placed at the left edge or, from
            // the end, 150 further right.
            part.width = rect.width * _fillAmount;
            part.x = _fillFromEnd ? rect.XMax() - part.width : rect.x;
        } else {
            part.height = rect.height * _fillAmount;
            part.y = _fillFromEnd ? rect.YMax() - part.height : rect.y;
        }
        const Vector2 t0 = uv({part.x, part.YMax()});
        const Vector2 t1 = uv({part.XMax(), part.y});
        renderer.DrawQuad(texture, Corners(entry.world, part), t0.x, t0.y, t1.x, t1.y, color);
        return;
    }
    // Radial: a fan from the centre, clockwise from the top, through the rectangle's corners.
    const Vector2 centre = rect.Center();
    const float hw = rect.width * 0.5f;
    const float hh = rect.height * 0.5f;
    const float end = _fillAmount * 2.0f * PI;
    // Finds where a ray from the centre meets the rectangle's edge. Angle 0 points up, and sine
    // for x with cosine for y makes angles grow clockwise. The nearer of the vertical and
    // horizontal sides wins; a nearly axis-parallel ray gets a huge distance for the side it
    // cannot reach.
    auto boundary = [&](float angle) {
        const float dx = std::sin(angle);
        const float dy = std::cos(angle);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    // Angle from straight up to the top-right corner, 45 degrees for a square. The other corners
    // follow by symmetry in rising order, which keeps the fan's points in sequence.
    const float cornerAngle = std::atan2(hw, hh);
    const std::array<float, 4> corners{cornerAngle, PI - cornerAngle, PI + cornerAngle, 2.0f * PI - cornerAngle};
    std::array<Vector2, 6> points{};
    std::size_t count = 0;
    points[count++] = boundary(0.0f);
    for (const float c : corners) {
        // Adds the corners the sweep has passed. A square at 0.5 ends at 180 degrees, so it takes
        // the two right-hand corners between top centre and bottom centre, giving three triangles.
        if (c < end) {
            points[count++] = {centre.x + (std::sin(c) > 0.0f ? hw : -hw), centre.y + (std::cos(c) > 0.0f ? hh : -hh)};
        }
    }
    points[count++] = boundary(end);
    // At most six points (start, four corners, end) make five triangles of three vertices, hence
    // 15. Changing the number of points means changing this size.
    std::array<Vertex, 15> vertices{};
    int n = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (const Vector2 p : {centre, points[i], points[i + 1]}) {
            vertices[static_cast<std::size_t>(n++)] = {entry.world.Apply(p), uv(p), color};
        }
    }
    renderer.DrawTriangles(texture, vertices.data(), n);
}

} // namespace twinspot
