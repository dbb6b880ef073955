#pragma once

#include <chrono>
#include <string>

namespace twinspot::TimeSpanExtensions {

// The unit marks of a countdown text in the player's language.
struct TimeUnits {
    std::string days = "d";
    std::string hours = "h";
    std::string minutes = "m";
    std::string seconds = "s";
};

// The marks every countdown text uses from now on (the localisation service sets its language's).
// Main thread only, like the texts that use them.
void SetUnits(TimeUnits units);
const TimeUnits& Units();

// A countdown text of at most `maxItems` non-zero components among days "d", hours "h", minutes "m" and
// seconds "s" (the current Units), separated by single spaces: 1 day 2 hours 5 minutes with 2 items -> "1d 2h"; 1 hour
// 30 seconds -> "1h 30s". Components are considered in that order and the text stops once `maxItems`
// are written. A zero or negative span gives an empty text; fractions of a second are dropped.
std::string ToFormatString(std::chrono::nanoseconds timeSpan, int maxItems);

} // namespace twinspot::TimeSpanExtensions
