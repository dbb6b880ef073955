#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace twinspot::protocol {

// Lenient readers for result records: a missing field or one of the wrong type leaves the default in place.
template <typename T>
void ReadField(const nlohmann::json& in, const char* name, T& value) {
    const auto found = in.find(name);
    if (found == in.end() || found->is_null()) {
        return;
    }
    try {
        value = found->template get<T>();
    } catch (const nlohmann::json::exception&) {
        value = T{};
    }
}

template <typename T>
void ReadField(const nlohmann::json& in, const char* name, std::optional<T>& value) {
    const auto found = in.find(name);
    if (found == in.end() || found->is_null()) {
        value.reset();
        return;
    }
    try {
        value = found->template get<T>();
    } catch (const nlohmann::json::exception&) {
        value.reset();
    }
}

template <typename T>
void WriteField(nlohmann::json& out, const char* name, const std::optional<T>& value) {
    if (value) {
        out[name] = *value;
    }
}

} // namespace twinspot::protocol
