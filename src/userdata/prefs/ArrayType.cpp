/*
 * Uses the byte as an index, so the names must stay in enum order; 7 gives "Color" and 8 gives
 * "8".
 */
#include "userdata/prefs/ArrayType.h"

namespace twinspot {

std::string ArrayTypeName(std::uint8_t value) {
    static const char* const NAMES[] = {"Float", "Int32", "Bool", "String", "Vector2", "Vector3", "Quaternion", "Color"};
    return value < std::size(NAMES) ? NAMES[value] : std::to_string(value);
}

} // namespace twinspot
