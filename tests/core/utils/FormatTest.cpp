/*
 * Checks how numbers become display text and how numbered placeholders are filled in. The tables
 * pair an input with its exact text, including the sign, rounding and brace cases. Text that isn't
 * a usable placeholder has to come through unchanged and raise no error.
 */
#include "core/utils/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace twinspot {
namespace {

// The sign doesn't count as a digit, so -999 gets no space. The smallest int64 has no positive
// counterpart in its type, so simply negating it would overflow.
TEST(Format, NumberWithSpaceGroupsDigitsByThree) {
    struct Case {
        std::int64_t count;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1 000"},
        {100000, "100 000"},
        {1234567, "1 234 567"},
        {-1234, "-1 234"},
        {-999, "-999"},
        {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::NumberWithSpace(c.count), c.text) << c.count;
    }
}

// Rounding comes before the zeros are dropped: 2.346 becomes 2.35, and -0.004 becomes a plain "0"
// without a sign. Zeros before the decimal point stay.
TEST(Format, UpToTwoDecimalsDropsTrailingZeros) {
    const std::pair<double, const char*> cases[] = {
        {150.0, "150"},
        {1.5, "1.5"},
        {2.25, "2.25"},
        {2.346, "2.35"},
        {0.004, "0"},
        {-0.004, "0"},
        {-3.1, "-3.1"},
        {1000000.0, "1000000"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Format::UpToTwoDecimals(value), text) << value;
    }
}

// Placeholders may repeat and come in any order. The float 0.1f must not be printed with the extra
// digits it shows when widened to double.
TEST(Format, IndexedReplacesNumberedPlaceholders) {
    EXPECT_EQ(Format::Indexed("{0}_{1}", "Tip01", 2), "Tip01_2");
    EXPECT_EQ(Format::Indexed("{1}{0}{1}", std::string("a"), std::string_view("b")), "bab");
    EXPECT_EQ(Format::Indexed("{0} of {1}", 0.5, 3u), "0.5 of 3");
    EXPECT_EQ(Format::Indexed("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format::Indexed("{0}", -42LL), "-42");
}

// Only one argument is passed, so only {0} can be filled. The long index doesn't fit any integer
// type and has to be kept as text.
TEST(Format, IndexedKeepsWhatIsNoPlaceholder) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"{{0}} {0}", "{0} x"}, // doubled braces are literal braces
        {"{2} {0}", "{2} x"}, // no third argument
        {"{ {x} {0", "{ {x} {0"}, // not placeholders at all
        {"}{0}{", "}x{"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Indexed(c.pattern, "x"), c.text) << c.pattern;
    }
    EXPECT_EQ(Format::Indexed("plain {0}"), "plain {0}");
}

// In "{{{1}}}" the outer pairs become single braces and the inner {1} becomes 5, which gives
// "{5}".
TEST(Format, IndexedListTakesArgumentsKnownAtRunTime) {
    const std::vector<std::string> args{"2", "5"};
    EXPECT_EQ(Format::IndexedList("Round {0} of {1}, {{{1}}}", args), "Round 2 of 5, {5}");
    EXPECT_EQ(Format::IndexedList("{0} {2}", args), "2 {2}");
    EXPECT_EQ(Format::IndexedList("Round {0}", {}), "Round {0}");
}

} // namespace
} // namespace twinspot
