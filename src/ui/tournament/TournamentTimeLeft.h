#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace twinspot::TournamentTimeLeft {

// The time left in a period written with a pattern whose {0} is the days, {1} the hours and {2} the
// minutes, both two-digit ("{0}d {1}h {2}m" writes "2d 05h 07m"). Negative time counts as zero.
std::string Format(std::chrono::seconds left, std::string_view pattern);

} // namespace twinspot::TournamentTimeLeft
