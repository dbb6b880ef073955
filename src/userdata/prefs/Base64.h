#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace twinspot {

// Standard Base64 (RFC 4648 alphabet, "=" padding to a multiple of 4 characters).
class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // Nothing for a text that is not padded Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace twinspot
