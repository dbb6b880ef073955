/*
 * Computes three sprites pixel by pixel into an RgbaImage and turns each image into a texture. The
 * landscape is painted back to front, with the house over the finished background, while the panel
 * and the coin get their shape from the alpha channel, by distance from an edge or centre.
 */
#include "app/SampleArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/RgbaImage.h"
#include "engine/render/Sprite.h"

namespace twinspot::SampleArt {
namespace {

// Writes through a reference, so it must not outlive its image; Set can be const because the
// Canvas itself does not change.
struct Canvas {
    RgbaImage& image;

    void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) const {
        image.Set(x, y, {r, g, b, a});
    }
};

// Linear blend, rounded and clamped to a byte. t itself is not clamped, so a value above 1 runs on
// past the second colour.
std::uint8_t Mix(int from, int to, float t) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(static_cast<float>(from) +
                                                                             static_cast<float>(to - from) * t)),
                                                0, 255));
}

} // namespace

std::shared_ptr<Sprite> Landscape() {
    constexpr int W = 800;
    constexpr int H = 600;
    RgbaImage image(W, H);
    const Canvas c{image};
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float fy = static_cast<float>(y) / H;
            const float hill = 380.0f + 40.0f * std::sin(static_cast<float>(x) * 0.012f) +
                               25.0f * std::sin(static_cast<float>(x) * 0.031f + 1.0f);
            const float sunDx = static_cast<float>(x - 620);
            const float sunDy = static_cast<float>(y - 130);
            // Tested first, so the sun's disc of radius 60 covers whatever is behind it.
            if (sunDx * sunDx + sunDy * sunDy < 60.0f * 60.0f) {
                c.Set(x, y, 255, 214, 64);
            } else if (static_cast<float>(y) > hill) {
                const float t = (static_cast<float>(y) - hill) / (H - hill);
                c.Set(x, y, Mix(76, 34, t), Mix(160, 96, t), Mix(64, 40, t));
            } else {
                // The sky reaches its second colour at y = 375, where 375 / 600 * 1.6 = 1, and
                // keeps getting lighter below that.
                c.Set(x, y, Mix(90, 190, fy * 1.6f), Mix(150, 225, fy * 1.6f), Mix(230, 250, fy * 1.6f));
            }
        }
    }
    // A house: red walls, dark roof, a yellow window.
    for (int y = 300; y < 420; ++y) {
        for (int x = 180; x < 330; ++x) {
            const bool window = x > 230 && x < 280 && y > 330 && y < 380;
            c.Set(x, y, window ? 255 : 196, window ? 230 : 58, window ? 120 : 52);
        }
    }
    for (int y = 230; y < 300; ++y) {
        // Multiplies before dividing, since 95 / 70 alone is 1 in integers. The half width grows
        // from 0 at the top to 93 in the last row, so the roof spans 162 to 348 and overhangs the
        // walls.
        const int half = (y - 230) * 95 / 70;
        for (int x = 255 - half; x <= 255 + half; ++x) {
            c.Set(x, y, 70, 44, 40);
        }
    }
    return Sprite::Create(Texture::FromImage(image), "sample/landscape");
}

std::shared_ptr<Sprite> Panel() {
    constexpr int S = 64;
    constexpr float R = 20.0f;
    RgbaImage image(S, S);
    const Canvas c{image};
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            // Distance outside the inner square of the rounded rectangle.
            const float dx = std::max(0.0f, std::fabs(static_cast<float>(x) + 0.5f - S / 2.0f) - (S / 2.0f - R));
            const float dy = std::max(0.0f, std::fabs(static_cast<float>(y) + 0.5f - S / 2.0f) - (S / 2.0f - R));
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance is 0 up to 12 pixels from the centre on both axes, and the last pixel
            // softens the edge: in the middle of a side, x = 63 gives 31.5 - 12 = 19.5, so alpha
            // is 0.5.
            const float alpha = std::clamp(R - d, 0.0f, 1.0f);
            c.Set(x, y, 255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f)));
        }
    }
    auto texture = Texture::FromImage(image);
    // Without a texture there is no panel, so callers can get null.
    if (texture == nullptr) {
        return nullptr;
    }
    return std::make_shared<Sprite>(texture, Rect{0.0f, 0.0f, S, S}, SpriteBorder{R, R, R, R}, "sample/panel");
}

std::shared_ptr<Sprite> Coin() {
    constexpr int S = 48;
    RgbaImage image(S, S);
    const Canvas c{image};
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - S / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - S / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 19 pixels from the centre and gone at 20, which leaves a clear margin
            // of 4 pixels; the rim is the part beyond 15.
            const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(20.0f - d, 0.0f, 1.0f) * 255.0f));
            const bool rim = d > 15.0f;
            c.Set(x, y, rim ? 200 : 255, rim ? 140 : 200, rim ? 20 : 50, alpha);
        }
    }
    return Sprite::Create(Texture::FromImage(image), "sample/coin");
}

} // namespace twinspot::SampleArt
