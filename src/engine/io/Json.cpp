/*
 * Wraps nlohmann::json so that a parse exception becomes an empty optional with its message, and a
 * successful parse clears any error text left from before.
 */
#include "engine/io/Json.h"

namespace twinspot {

std::optional<nlohmann::json> Json::Parse(std::string_view text, std::string& error) {
    try {
        nlohmann::json value = nlohmann::json::parse(text);
        error.clear();
        return value;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string Json::Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace twinspot
