/*
 * Runs a table of remaining times and patterns through TournamentTimeLeft::Format and compares the
 * finished text, with the input seconds printed on a mismatch.
 */
#include "ui/tournament/TournamentTimeLeft.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

using std::chrono::seconds;

TEST(TournamentTimeLeftTest, DaysThenTwoDigitHoursAndMinutes) {
    struct Case {
        long long seconds;
        const char* pattern;
        const char* text;
    };
    // Leftover seconds are cut, not rounded: 59 still gives 00m. A negative time reads as zero.
    // {3} and a lone brace come through unchanged, since only {0} to {2} have values.
    const Case cases[] = {
        {0, "{0}d {1}h {2}m", "0d 00h 00m"},
        {59, "{0}d {1}h {2}m", "0d 00h 00m"},
        {60, "{0}d {1}h {2}m", "0d 00h 01m"},
        {2 * 86400 + 5 * 3600 + 7 * 60 + 30, "{0}d {1}h {2}m", "2d 05h 07m"},
        {23 * 3600 + 59 * 60 + 59, "{0}d {1}h {2}m", "0d 23h 59m"},
        {12 * 86400, "{0}d {1}h {2}m", "12d 00h 00m"},
        {-3600, "{0}d {1}h {2}m", "0d 00h 00m"},
        {86400 + 3600, "До конца {0} д {1} ч {2} мин", "До конца 1 д 01 ч 00 мин"},
        {90, "{2}:{1} {3} {", "01:00 {3} {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentTimeLeft::Format(seconds(c.seconds), c.pattern), c.text) << c.seconds;
    }
}

} // namespace
} // namespace twinspot
