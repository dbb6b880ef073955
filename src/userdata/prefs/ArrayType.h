#pragma once

#include <cstdint>
#include <string>

namespace twinspot {

// The first byte of every array stored by PrefsExtensions.
enum class ArrayType : std::uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
};

// The member name ("Vector3"), or the number for a byte that is no member.
std::string ArrayTypeName(std::uint8_t value);

} // namespace twinspot
