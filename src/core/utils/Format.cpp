/*
 * Builds display text: trimmed decimals, grouped digits and patterns with indexed placeholders.
 * Both placeholder entry points run the same scanner and differ only in how an argument is
 * fetched.
 */
#include "core/utils/Format.h"

#include <cstddef>
#include <cstdio>

namespace twinspot::Format {

std::string UpToTwoDecimals(double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0u);
    // Only text with a point is trimmed, so the zeros of a whole number are never at risk: "1.50"
    // becomes "1.5", while "150.00" becomes "150." and then "150".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    return text == "-0" ? std::string("0") : text;
}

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
        // A space goes in wherever the count of digits left is a multiple of three: for 1234567,
        // before i = 1 (six left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(' ');
        }
        text.push_back(digits[i]);
    }
    return text;
}

namespace {

// The substitution shared by both forms; arg(index) gives the text of argument index < count.
template <class ArgAt>
std::string SubstituteWith(std::string_view pattern, std::size_t count, ArgAt arg) {
    std::string text;
    text.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces are consumed before placeholders are tried, so "{{0}}" gives the literal
        // text "{0}" and not an argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t index = 0;
            std::size_t j = i + 1;
            // Testing index <= count ends the scan once the number is too large, so a long run of
            // digits cannot overflow index; the placeholder is then kept as written.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && index <= count) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < count) {
                // The argument goes straight to the output and is not scanned again, so braces
                // inside it stay literal.
                text.append(arg(index));
                i = j + 1;
                continue;
            }
        }
        text.push_back(c);
        ++i;
    }
    return text;
}

} // namespace

std::string IndexedList(std::string_view pattern, const std::vector<std::string>& args) {
    return SubstituteWith(pattern, args.size(), [&](std::size_t index) -> std::string_view { return args[index]; });
}

namespace detail {

std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return SubstituteWith(pattern, args.size(), [&](std::size_t index) { return args.begin()[index]; });
}

} // namespace detail
} // namespace twinspot::Format
