#include "core/utils/Format.h"

#include <cstddef>

namespace twinspot::Format {

std::string NumberWithSpace(std::int64_t count) {
    // The magnitude in unsigned arithmetic: -INT64_MIN does not fit a signed 64-bit integer.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::string digits;
    AppendNumber(digits, magnitude);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (count < 0) {
        text.push_back('-');
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(' ');
        }
        text.push_back(digits[i]);
    }
    return text;
}

namespace detail {

std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t index = 0;
            std::size_t j = i + 1;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && index <= args.size()) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                text.append(args.begin()[index]);
                i = j + 1;
                continue;
            }
        }
        text.push_back(c);
        ++i;
    }
    return text;
}

} // namespace detail
} // namespace twinspot::Format
