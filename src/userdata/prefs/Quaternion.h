#pragma once

namespace twinspot {

// A rotation as a unit quaternion (x, y, z, w); the default is the identity.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
    static constexpr Quaternion Identity() { return {}; }
};

} // namespace twinspot
