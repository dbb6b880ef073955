#include "core/utils/HashHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace twinspot {
namespace {

TEST(HashHelper, CombineRotatesAddsAndXorsWithWrapAround) {
    struct Case {
        std::int32_t h1, h2, expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 33},
        {1, 5, 36},
        {0, -7, -7},
        {-1, 0, -2}, // 0xFFFFFFFF rotated is itself; the sum wraps to 0xFFFFFFFE
        {INT_MAX, 0, 2147483630}, // 0xFFFFFFEF + 0x7FFFFFFF wraps to 0x7FFFFFEE
        {INT_MIN, 0, INT_MIN + 16}, // bit 31 rotates to bit 4
        {0x12345678, 0x0F0F0F0F, 0x57B02A75},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashHelper::Combine(c.h1, c.h2), c.expected) << c.h1 << ", " << c.h2;
    }
    static_assert(HashHelper::Combine(1, 0) == 33);
}

} // namespace
} // namespace twinspot
