/*
 * Measures UTF-8 text in UTF-16 code units, and turns a unit count back into a byte offset. Both
 * directions step through the same decoder, so they agree on the same text, and a malformed byte
 * counts as one unit rather than failing.
 */
#include "userdata/prefs/Utf16Length.h"

#include <cstdint>

namespace twinspot {
namespace {

struct Step {
    std::size_t bytes;
    std::size_t units;
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character at the start of text: its length in bytes and in UTF-16 code units.
Step NextCharacter(std::string_view text) {
    // Needs non-empty text; both callers check this first.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        return {1, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07u;
    } else {
        return {1, 1};
    }
    if (text.size() < length) {
        return {1, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(c)) {
            return {1, 1};
        }
        code = (code << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode's end fall back to single bytes: C0 80
    // decodes to 0, below 0x80, so it counts as two units.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {1, 1};
    }
    return {length, code >= 0x10000 ? std::size_t{2} : std::size_t{1}};
}

} // namespace

std::size_t Utf16Length::Of(std::string_view utf8) {
    std::size_t units = 0;
    while (!utf8.empty()) {
        const Step step = NextCharacter(utf8);
        units += step.units;
        utf8.remove_prefix(step.bytes);
    }
    return units;
}

std::optional<std::size_t> Utf16Length::PrefixBytes(std::string_view utf8, std::size_t units) {
    std::size_t bytes = 0;
    std::size_t counted = 0;
    while (counted < units) {
        // The text ended before reaching the requested units.
        if (bytes >= utf8.size()) {
            return std::nullopt;
        }
        const Step step = NextCharacter(utf8.substr(bytes));
        counted += step.units;
        bytes += step.bytes;
    }
    // A four-byte character adds two units at once, so asking for 1 unit of it reaches 2 and gives
    // no offset.
    if (counted != units) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace twinspot
