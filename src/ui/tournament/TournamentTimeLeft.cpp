/*
 * Splits a duration into days, hours and minutes and copies the pattern with its placeholders
 * replaced.
 */
#include "ui/tournament/TournamentTimeLeft.h"

#include <algorithm>
#include <cstdio>

namespace twinspot::TournamentTimeLeft {
namespace {

std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

} // namespace

std::string Format(std::chrono::seconds left, std::string_view pattern) {
    // Seconds are cut off, so 59 seconds left give 0 minutes.
    const long long total = std::max<long long>(0, left.count()) / 60;
    // 191220 s are 3187 minutes: 3187 / 1440 = 2 days, 53 % 24 = 5 hours and 3187 % 60 = 7
    // minutes.
    const std::string parts[] = {std::to_string(total / (24 * 60)), TwoDigits(total / 60 % 24), TwoDigits(total % 60)};
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Other text is copied as it stands, including {3} or a cut-off {1 at the end.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '2') {
            out += parts[pattern[i + 1] - '0'];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace twinspot::TournamentTimeLeft
