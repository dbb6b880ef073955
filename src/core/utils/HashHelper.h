#pragma once

#include <bit>
#include <cstdint>

namespace twinspot::HashHelper {

// Folds h2 into h1: ((h1 rotated left by 5 bits) + h1) XOR h2, wrapping around in 32 bits.
constexpr std::int32_t Combine(std::int32_t h1, std::int32_t h2) {
    const auto u1 = static_cast<std::uint32_t>(h1);
    return static_cast<std::int32_t>((std::rotl(u1, 5) + u1) ^ static_cast<std::uint32_t>(h2));
}

} // namespace twinspot::HashHelper
