#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace twinspot::ProfileNameRules {

// The longest name the profile window keeps, in characters; longer input is cut.
inline constexpr std::size_t MAX_LENGTH = 15;
// A name needs more characters than this to be saved.
inline constexpr std::size_t MIN_LENGTH_EXCLUSIVE = 2;

enum class Verdict {
    Ok,
    TooShort,
    // Leading, trailing or doubled spaces: the backend takes single inner spaces only.
    Spaces,
    // Control characters or text that is not UTF-8.
    Characters
};

// The first MAX_LENGTH characters of name (characters, not bytes; bytes that are not UTF-8 count one each).
std::string Cut(std::string_view name);
// Whether the backend's display-name rules let name through, as far as the device can tell
// (uniqueness only the backend knows).
Verdict Check(std::string_view name);
// The localisation key of the message that explains a refusal; empty for Ok.
const char* MessageKey(Verdict verdict);

} // namespace twinspot::ProfileNameRules
