#pragma once

namespace twinspot {

// A 2D vector of floats: positions and offsets on the screen or canvas.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float k) { return {v.x * k, v.y * k}; }
    friend constexpr Vector2 operator*(float k, Vector2 v) { return {v.x * k, v.y * k}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

} // namespace twinspot
