/*
 * Turns a JSON body into checked values, gathering failures under their field names instead of
 * stopping at the first. The typed readers go through Find, which settles absence and null, then
 * check type and range; on failure they record a message and return nothing or a fallback. An
 * empty result can therefore mean absent or wrong, so a caller has to pass Finish, which throws if
 * anything was recorded, before relying on a required value.
 */
#include "service/RequestReader.h"

namespace twinspot::server {

// Steps from lead byte to lead byte. C0 and C1 are refused because they could only begin overlong
// forms, and leads above F4 because they lie beyond U+10FFFF. For the bytes C3 A9, C3 gives length
// 2, A9 passes the continuation test and the count is 1.
std::optional<std::size_t> CodePointCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xe0) == 0xc0 && lead >= 0xc2) {
            length = 2;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
        } else if ((lead & 0xf8) == 0xf0 && lead <= 0xf4) {
            length = 4;
        } else {
            return std::nullopt;
        }
        // Refuses a sequence cut off by the end of the text and keeps the loop below inside the
        // string.
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
        ++count;
    }
    return count;
}

// Bytes of multi-byte UTF-8 sequences are 0x80 or higher, so a bytewise test cannot mistake part
// of one for a control character. Tabs and line feeds count as control characters.
bool HasControlCharacters(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// An explicit null counts as absent. The pointer leads into the caller's document and is valid no
// longer than that document.
const nlohmann::json* RequestReader::Find(const char* name, bool required) {
    const auto found = _body.find(name);
    if (found == _body.end() || found->is_null()) {
        if (required) {
            Fail(name, std::string("The ") + name + " field is required.");
        }
        return nullptr;
    }
    return &*found;
}

std::optional<std::string> RequestReader::Text(const char* name, bool required, std::size_t minChars,
                                               std::size_t maxChars) {
    const auto* value = Find(name, required);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fail(name, std::string("The ") + name + " field must be a string.");
        return std::nullopt;
    }
    const auto& text = value->get_ref<const std::string&>();
    // The limits count code points, so 10 characters may take 40 bytes. Invalid UTF-8 has no count
    // and is reported like a wrong length.
    const auto count = CodePointCount(text);
    if (!count || *count < minChars || *count > maxChars) {
        Fail(name, std::string("The ") + name + " field must be between " + std::to_string(minChars) + " and " +
                       std::to_string(maxChars) + " characters long.");
        return std::nullopt;
    }
    if (HasControlCharacters(text)) {
        Fail(name, std::string("The ") + name + " field must not contain control characters.");
        return std::nullopt;
    }
    return text;
}

std::optional<std::int64_t> RequestReader::Integer(const char* name, bool required, std::int64_t min,
                                                   std::int64_t max) {
    const auto* value = Find(name, required);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::optional<std::int64_t> number;
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for both
    // kinds, so this test comes first. Comparing before the cast keeps huge values from turning
    // negative: 18446744073709551615 with a max of 100 leaves number empty and gets the range
    // message. A negative max becomes 0 here, and the check below then refuses the 0.
    if (value->is_number_unsigned()) {
        const auto raw = value->get<std::uint64_t>();
        if (raw <= static_cast<std::uint64_t>(max < 0 ? 0 : max)) {
            number = static_cast<std::int64_t>(raw);
        }
    } else if (value->is_number_integer()) {
        number = value->get<std::int64_t>();
    } else {
        Fail(name, std::string("The ") + name + " field must be an integer.");
        return std::nullopt;
    }
    if (!number || *number < min || *number > max) {
        Fail(name, std::string("The ") + name + " field must be between " + std::to_string(min) + " and " +
                       std::to_string(max) + ".");
        return std::nullopt;
    }
    return number;
}

// A value of the wrong type yields the fallback too, but leaves an error for Finish.
bool RequestReader::Flag(const char* name, bool fallback) {
    const auto* value = Find(name, false);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Fail(name, std::string("The ") + name + " field must be a boolean.");
        return fallback;
    }
    return value->get<bool>();
}

// An absent list gives nothing while an empty array gives an empty list, so a caller can tell them
// apart.
std::optional<std::vector<std::string>> RequestReader::TextList(const char* name, std::size_t maxItems,
                                                                std::size_t maxChars) {
    const auto* value = Find(name, false);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array() || value->size() > maxItems) {
        Fail(name, std::string("The ") + name + " field must be a list of at most " + std::to_string(maxItems) +
                       " strings.");
        return std::nullopt;
    }
    std::vector<std::string> items;
    for (const auto& item : *value) {
        // A non-string gets no count, and the short circuit below then keeps get_ref, which would
        // throw on it, from being reached. The first bad item ends the reading, so a list adds one
        // message at most.
        const auto count = item.is_string() ? CodePointCount(item.get_ref<const std::string&>()) : std::nullopt;
        if (!count || *count == 0 || *count > maxChars || HasControlCharacters(item.get_ref<const std::string&>())) {
            Fail(name, std::string("Every item of ") + name + " must be a string of 1 to " +
                           std::to_string(maxChars) + " characters.");
            return std::nullopt;
        }
        items.push_back(item.get<std::string>());
    }
    return items;
}

// Checks the shape alone; the caller reads the items and merges their errors.
const nlohmann::json* RequestReader::ObjectList(const char* name, bool required, std::size_t minItems,
                                                std::size_t maxItems) {
    const auto* value = Find(name, required);
    if (value == nullptr) {
        return nullptr;
    }
    bool ok = value->is_array() && value->size() >= minItems && value->size() <= maxItems;
    if (ok) {
        for (const auto& item : *value) {
            ok = ok && item.is_object();
        }
    }
    if (!ok) {
        Fail(name, std::string("The ") + name + " field must be a list of " + std::to_string(minItems) + " to " +
                       std::to_string(maxItems) + " objects.");
        return nullptr;
    }
    return value;
}

// Null means absent or of the wrong type; the second also leaves an error.
const nlohmann::json* RequestReader::Object(const char* name) {
    const auto* value = Find(name, false);
    if (value != nullptr && !value->is_object()) {
        Fail(name, std::string("The ") + name + " field must be an object.");
        return nullptr;
    }
    return value;
}

protocol::ProfileConstraints RequestReader::Constraints() {
    protocol::ProfileConstraints constraints;
    if (const auto* value = Object("ProfileConstraints")) {
        RequestReader inner(*value);
        constraints.ShowDisplayName = inner.Flag("ShowDisplayName", false);
        constraints.ShowStatistics = inner.Flag("ShowStatistics", false);
        constraints.ShowLinkedAccounts = inner.Flag("ShowLinkedAccounts", false);
        // The inner reader ends with this block, so its errors are carried over first; a bad flag
        // appears as "ProfileConstraints.ShowStatistics".
        Merge("ProfileConstraints.", inner);
    }
    return constraints;
}

// The prefix must bring its own separator. Messages already held under the same name are kept.
void RequestReader::Merge(const std::string& prefix, const RequestReader& inner) {
    for (const auto& [field, messages] : inner._errors) {
        auto& target = _errors[prefix + field];
        target.insert(target.end(), messages.begin(), messages.end());
    }
}

void RequestReader::Finish() const {
    if (!_errors.empty()) {
        throw ApiError(protocol::ErrorCode::InvalidParams, "Invalid input parameters", _errors);
    }
}

} // namespace twinspot::server
