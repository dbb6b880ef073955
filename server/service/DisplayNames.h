#pragma once

#include <optional>
#include <string>

namespace twinspot::server {

// A display name as the service accepts it: normalised to NFC, 3 to 25 characters of letters, digits, marks and
// punctuation with single spaces inside; nothing invisible, no control, format or bidi character, no mark without
// a letter to carry it. Answers the normalised name, or the reason it is refused.
struct DisplayNameCheck {
    std::optional<std::string> Name;
    std::string Problem;
};
DisplayNameCheck CheckDisplayName(const std::string& text);

// The key display names are unique by: the name case-folded (NFKC_Casefold) and reduced to its confusable skeleton,
// so that "ÉCOLE" and "école", or "Winner" and the same word with a Cyrillic "і", are one name.
std::string DisplayNameKey(const std::string& name);

// The version of DisplayNameKey stored keys were made by; stored keys of another version are made again at start.
constexpr int DISPLAY_NAME_KEY_VERSION = 2;

} // namespace twinspot::server
