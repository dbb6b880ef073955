/*
 * Checks that a window's placement survives being saved to a folder and loaded again, and that a
 * missing file or malformed text gives no placement instead of a wrong one.
 */
#include "engine/app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"

namespace twinspot {
namespace {

TEST(WindowPlacement, APlaceIsKeptAcrossStartsAndADamagedFileIsIgnored) {
    test::TempFolder folder;
    EXPECT_FALSE(WindowPlacement::Load(folder.Path()).has_value()) << "no file yet";
    const WindowPlacement kept{120, -8, 800, 600, true};
    ASSERT_TRUE(kept.Save(folder.Path()));
    const auto loaded = WindowPlacement::Load(folder.Path());
    ASSERT_TRUE(loaded.has_value());
    // Comparing the formatted text covers the five values at once, the negative coordinate
    // included.
    EXPECT_EQ(loaded->Format(), kept.Format());

    struct Case {
        const char* text;
        bool valid;
    };
    // Sizes run from 64 to 16384 inclusive, so 63 and 16385 fail. Positions may be negative but
    // not as far out as 99999999. The last value must be 0 or 1, and a line break may follow it
    // but no further word.
    const Case cases[] = {
        {"10 20 540 960 0\n", true},
        {"-50 0 64 16384 1", true},
        {"10 20 540 960", false},
        {"10 20 540 960 2", false},
        {"10 20 63 960 0", false},
        {"10 20 540 16385 0", false},
        {"10 20 540 960 0 extra", false},
        {"x 20 540 960 0", false},
        {"99999999 0 540 960 0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowPlacement::Parse(c.text).has_value(), c.valid) << "'" << c.text << "'";
    }
}

} // namespace
} // namespace twinspot
