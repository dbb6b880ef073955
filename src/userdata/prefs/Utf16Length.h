#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace twinspot {

// Measures UTF-8 text in UTF-16 code units (a character beyond U+FFFF counts 2). A byte that does not
// start a valid UTF-8 sequence counts as one unit, so any byte string has a length and reads back.
class Utf16Length {
public:
    static std::size_t Of(std::string_view utf8);
    // The number of bytes at the start of `utf8` that make exactly `units` code units; nothing when the
    // text is shorter or the count would end inside a character.
    static std::optional<std::size_t> PrefixBytes(std::string_view utf8, std::size_t units);
};

} // namespace twinspot
