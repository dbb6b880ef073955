#pragma once

#include <chrono>
#include <string>

namespace twinspot::TimeSpanExtensions {

// A countdown text of at most `maxItems` non-zero components among days "d", hours "h", minutes "m" and
// seconds "s", separated by single spaces: 1 day 2 hours 5 minutes with 2 items -> "1d 2h"; 1 hour
// 30 seconds -> "1h 30s". Components are considered in that order and the text stops once `maxItems`
// are written. A zero or negative span gives an empty text; fractions of a second are dropped.
std::string ToFormatString(std::chrono::nanoseconds timeSpan, int maxItems);

} // namespace twinspot::TimeSpanExtensions
