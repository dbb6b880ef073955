#pragma once

#include "core/utils/Vector2.h"

namespace twinspot {

// A 3D vector of floats: local scales and world positions (z is kept, the 2D user interface ignores it).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}
    constexpr explicit Vector3(Vector2 v, float pz = 0.0f) : x(v.x), y(v.y), z(pz) {}

    constexpr Vector2 XY() const { return {x, y}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;

    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

} // namespace twinspot
