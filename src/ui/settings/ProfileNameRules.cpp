/*
 * Checks a profile name in one pass over its UTF-8 bytes and maps the outcome to a message key.
 * Cut enforces the upper length limit, while Check tests only the lower one.
 */
#include "ui/settings/ProfileNameRules.h"

#include "core/utils/StringExtensions.h"

namespace twinspot::ProfileNameRules {
namespace {

// The length of the UTF-8 sequence that starts with lead, or 0 when lead cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // none of them starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

std::string Cut(std::string_view name) { return StringExtensions::Utf8Prefix(name, MAX_LENGTH); }

// Reports the first problem met, and length comes last: " a" gives Spaces although it is also too
// short, while an empty name gives TooShort.
Verdict Check(std::string_view name) {
    std::size_t characters = 0;
    bool previousSpace = true; // a leading space counts as doubled
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = SequenceLength(lead);
        // Refuses a sequence cut off by the end of the name, which also keeps the reads of the
        // following bytes in bounds.
        if (length == 0 || i + length > name.size()) {
            return Verdict::Characters;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) {
                return Verdict::Characters;
            }
        }
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
            return Verdict::Characters;
        }
        // C1 controls (U+0080 to U+009F) are two bytes led by 0xC2.
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0) {
            return Verdict::Characters;
        }
        const bool space = lead == ' ';
        if (space && previousSpace) {
            return Verdict::Spaces;
        }
        previousSpace = space;
        ++characters;
        i += length;
    }
    // Counts characters, not bytes: with a limit of 2, "Al" is too short and "Ali" is long enough.
    if (characters <= MIN_LENGTH_EXCLUSIVE) {
        return Verdict::TooShort;
    }
    // A flag still set here means a trailing space, as in "Bob ".
    return previousSpace ? Verdict::Spaces : Verdict::Ok;
}

const char* MessageKey(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok:
        return "";
    case Verdict::TooShort:
        return "settings_menu_profile.name_too_short";
    case Verdict::Spaces:
        return "settings_menu_profile.name_spaces";
    case Verdict::Characters:
        return "settings_menu_profile.name_characters";
    }
    return "";
}

} // namespace twinspot::ProfileNameRules
