/*
 * Turns the text of a reset rule into a period length and an offset from the epoch, from which the
 * next boundary is computed without stored state. A length of zero means no resets.
 */
#include "service/ResetRule.h"

#include <charconv>

namespace twinspot::server {

namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;
// 1970-01-01 was a Thursday: the first Monday 00:00 UTC is four days later.
constexpr std::int64_t FIRST_MONDAY = 4 * DAY;

// C++ division truncates toward zero, but times before the offset must round down: -1 / 7 gives 0,
// the floor is -1.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const auto quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

std::optional<ResetRule> ResetRule::Parse(const std::string& text) {
    if (text == "Week") {
        return ResetRule(text, 7 * DAY, FIRST_MONDAY);
    }
    if (text == "Day") {
        return ResetRule(text, DAY, 0);
    }
    if (text == "Hour") {
        return ResetRule(text, HOUR, 0);
    }
    if (text == "Never") {
        return Never();
    }
    static constexpr std::string_view MINUTES = "Minutes:";
    if (text.starts_with(MINUTES)) {
        std::int64_t minutes = 0;
        const char* begin = text.data() + MINUTES.size();
        const char* end = text.data() + text.size();
        const auto [rest, error] = std::from_chars(begin, end, minutes);
        // from_chars stops at the first character it cannot use, so rest == end refuses
        // "Minutes:5x".
        if (error == std::errc() && rest == end && begin != end && minutes >= 1 && minutes <= 525'600) {
            return ResetRule(text, minutes * MINUTE, 0);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> ResetRule::NextReset(std::int64_t now) const {
    if (_length == 0) {
        return std::nullopt;
    }
    // The added 1 makes the result strictly later: under "Hour", 3,600,000 and 5,000,000 both give
    // 7,200,000.
    return _offset + (FloorDiv(now - _offset, _length) + 1) * _length;
}

} // namespace twinspot::server
