/*
 * Holds a plain RGBA value with helpers to build, tint and compare colours at compile time.
 */
#pragma once

namespace twinspot {

// A colour with straight (not premultiplied) alpha, channels in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies channel by channel, alpha included, so White() leaves the other colour unchanged.
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend constexpr bool operator==(Color p, Color q) = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // From 8-bit channels, e.g. Color::Rgb(255, 128, 0).
    static constexpr Color Rgb(int red, int green, int blue, int alpha = 255) {
        // Nothing is clamped: 128 becomes about 0.502, and 510 would become 2.
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }
};

} // namespace twinspot
