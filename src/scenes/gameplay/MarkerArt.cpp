/*
 * Draws the two marker outlines pixel by pixel as white images whose alpha carries the shape.
 * Frame and Ring each supply a signed distance, Paint samples it at the pixel centres, and Band
 * turns it into alpha. Each call paints a new texture, and the result is null when no texture
 * could be made.
 */
#include "scenes/gameplay/MarkerArt.h"

#include <cmath>
#include <cstdint>

#include "engine/render/RgbaImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace twinspot::MarkerArt {
namespace {

constexpr int SIZE = 96;

// Coverage of a pixel by a band of the given thickness around a distance field's zero line.
std::uint8_t Band(float distance, float thickness) {
    // The edge fades over one pixel: with thickness 7, a distance of 3 gives 255, 3.5 gives 127
    // and 4 gives 0.
    const float edge = std::fabs(distance) - thickness * 0.5f;
    const float coverage = std::fmin(1.0f, std::fmax(0.0f, 0.5f - edge));
    return static_cast<std::uint8_t>(coverage * 255.0f);
}

template <class Distance>
std::shared_ptr<Texture> Paint(Distance distance, float thickness) {
    RgbaImage image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            image.Set(x, y, {255, 255, 255, Band(distance(px, py), thickness)});
        }
    }
    return Texture::FromImage(image);
}

} // namespace

std::shared_ptr<Sprite> Frame() {
    constexpr float half = SIZE * 0.5f;
    constexpr float radius = 18.0f;
    constexpr float inset = 6.0f;
    // Signed distance to a rounded rectangle inset from the texture's edges.
    auto texture = Paint(
        [](float x, float y) {
            // At (6, 48), qx is 42 - 24 = 18, and 18 less the radius is 0, so the line runs 6
            // pixels inside the texture's edge.
            const float qx = std::fabs(x - half) - (half - inset - radius);
            const float qy = std::fabs(y - half) - (half - inset - radius);
            const float outside = std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f));
            return outside + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
        },
        7.0f);
    if (texture == nullptr) {
        return nullptr;
    }
    // The rounded corners end 6 + 18 = 24 pixels in, within the 32-pixel border, so slicing does
    // not stretch them.
    return std::make_shared<Sprite>(texture, Rect{0, 0, SIZE, SIZE}, SpriteBorder{32, 32, 32, 32}, "marker_frame");
}

std::shared_ptr<Sprite> Ring() {
    constexpr float half = SIZE * 0.5f;
    auto texture = Paint([](float x, float y) { return std::hypot(x - half, y - half) - (half - 6.0f); }, 7.0f);
    return texture != nullptr ? Sprite::Create(texture, "marker_ring") : nullptr;
}

} // namespace twinspot::MarkerArt
