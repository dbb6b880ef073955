/*
 * Checks the short text form of a time span and the replaceable unit marks it is written with. The
 * text lists days, hours, minutes and seconds from the largest down, up to a given number of
 * items.
 */
#include "core/utils/TimeSpanExtensions.h"

#include <gtest/gtest.h>

#include <chrono>

namespace twinspot {
namespace {

using namespace std::chrono_literals;

TEST(TimeSpanExtensions, ToFormatStringWritesTheLeadingNonZeroComponents) {
    struct Case {
        std::chrono::nanoseconds span;
        int maxItems;
        const char* text;
    };
    // Zero components are skipped without using up an item: 1h + 30s with two items gives "1h
    // 30s". Lower units are cut, not rounded, and spans below one second or negative give empty
    // text.
    const Case cases[] = {
        {24h + 2h + 5min, 2, "1d 2h"},
        {1h + 30s, 2, "1h 30s"},
        {59s, 1, "59s"},
        {48h + 3h, 1, "2d"},
        {48h + 3h, 4, "2d 3h"},
        {24h + 1s, 2, "1d 1s"},
        {23h + 59min + 59s, 3, "23h 59m 59s"},
        {23h + 59min + 59s + 999ms, 4, "23h 59m 59s"}, // fractions are dropped
        {400 * 24h + 1min, 2, "400d 1m"},
        {90s, 0, ""},
        {0s, 2, ""},
        {-5s, 2, ""},
        {-(24h + 1h), 3, ""},
        {500ms, 2, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpanExtensions::ToFormatString(c.span, c.maxItems), c.text)
            << c.span.count() << "ns, " << c.maxItems;
    }
}

// The marks of another language apply to every text written after they are set, and only to the marks.
TEST(TimeSpanExtensions, TheUnitMarksFollowTheLastSetUnits) {
    // The marks are shared by the whole process, so the old ones are kept and put back for later
    // tests.
    const TimeSpanExtensions::TimeUnits english = TimeSpanExtensions::Units();
    TimeSpanExtensions::SetUnits({"д", "ч", "м", "с"});
    EXPECT_EQ(TimeSpanExtensions::ToFormatString(26min + 56s, 2), "26м 56с");
    EXPECT_EQ(TimeSpanExtensions::ToFormatString(24h + 2h + 5min, 3), "1д 2ч 5м");
    TimeSpanExtensions::SetUnits(english);
    EXPECT_EQ(TimeSpanExtensions::ToFormatString(26min + 56s, 2), "26m 56s");
}

} // namespace
} // namespace twinspot
