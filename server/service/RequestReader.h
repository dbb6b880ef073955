#pragma once

#include "protocol/ProfileConstraints.h"
#include "service/ApiError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::server {

// Reads and validates the fields of one request body. Every problem is collected per field; Finish() throws one
// InvalidParams error listing them all. Unknown fields are ignored.
class RequestReader {
public:
    explicit RequestReader(const nlohmann::json& body) : _body(body) {}

    // A text of minChars..maxChars characters (code points) without control characters.
    std::optional<std::string> Text(const char* name, bool required, std::size_t minChars, std::size_t maxChars);
    std::optional<std::int64_t> Integer(const char* name, bool required, std::int64_t min, std::int64_t max);
    bool Flag(const char* name, bool fallback);
    std::optional<std::vector<std::string>> TextList(const char* name, std::size_t maxItems, std::size_t maxChars);
    // An array of objects, each read by its own reader (fields reported as "Name[i].Field").
    const nlohmann::json* ObjectList(const char* name, bool required, std::size_t minItems, std::size_t maxItems);
    const nlohmann::json* Object(const char* name);
    protocol::ProfileConstraints Constraints();

    void Fail(const std::string& field, const std::string& message) { _errors[field].push_back(message); }
    void Merge(const std::string& prefix, const RequestReader& inner);
    bool Ok() const { return _errors.empty(); }
    void Finish() const;

private:
    const nlohmann::json* Find(const char* name, bool required);

    const nlohmann::json& _body;
    FieldErrors _errors;
};

// Number of Unicode code points of a valid UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<std::size_t> CodePointCount(const std::string& text);
bool HasControlCharacters(const std::string& text);

} // namespace twinspot::server
