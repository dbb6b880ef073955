#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace twinspot {

// JSON reading and writing without exceptions crossing into callers.
class Json {
public:
    // The parsed document, or nothing with the parser's message (position and cause) in error.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    // Compact text; invalid UTF-8 in strings is replaced instead of throwing.
    static std::string Dump(const nlohmann::json& value, int indent = -1);
};

} // namespace twinspot
