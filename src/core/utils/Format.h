#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace twinspot::Format {

// The integer with its digits in groups of three separated by one ordinary space: 1234567 -> "1 234 567",
// -1234 -> "-1 234".
std::string NumberWithSpace(std::int64_t count);

// A number with at most two decimals and no trailing zeros (the "0.##" form): 150 -> "150", 1.5 -> "1.5",
// 2.345 -> "2.35" (the nearest of the two-decimal values); a value that rounds to zero is "0".
std::string UpToTwoDecimals(double value);

// Appends the decimal text of a number: integers as they are, floating values in their shortest form that
// reads back the same (0.1f -> "0.1").
template <class Number>
concept Numeric = (std::integral<Number> && !std::same_as<Number, bool> && !std::same_as<Number, char>) ||
                  std::floating_point<Number>;

template <Numeric Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

namespace detail {
std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> args);

inline std::string_view ToText(std::string_view text, std::string&) { return text; }
inline std::string_view ToText(const std::string& text, std::string&) { return text; }
inline std::string_view ToText(const char* text, std::string&) { return text; }
template <Numeric Number>
std::string_view ToText(Number value, std::string& storage) {
    AppendNumber(storage, value);
    return storage;
}
} // namespace detail

// Composite formatting: "{0}", "{1}", ... in the pattern are replaced by the arguments (texts or
// numbers); "{{" and "}}" stand for literal braces. A placeholder naming no argument, or a brace that
// starts no placeholder, is kept as written.
template <class... Args>
std::string Indexed(std::string_view pattern, const Args&... args) {
    [[maybe_unused]] std::array<std::string, sizeof...(Args)> storage;
    [[maybe_unused]] std::size_t slot = 0;
    return detail::Substitute(pattern, {detail::ToText(args, storage[slot++])...});
}

// Indexed with arguments known only at run time.
std::string IndexedList(std::string_view pattern, const std::vector<std::string>& args);

} // namespace twinspot::Format
