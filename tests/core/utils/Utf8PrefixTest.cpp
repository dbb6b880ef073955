/*
 * Checks that a text is cut after a number of characters, so that a multi-byte UTF-8 letter is
 * never split.
 */
#include <gtest/gtest.h>

#include "core/utils/StringExtensions.h"

namespace twinspot {
namespace {

TEST(StringExtensions, Utf8PrefixCountsCharactersNotBytes) {
    struct Case {
        const char* input;
        std::size_t count;
        const char* expected;
    };
    // The three Japanese characters kept take nine bytes, so a byte count of 3 would keep only the
    // first.
    const Case cases[] = {
        {"Alexandrina-Maria", 15, "Alexandrina-Mar"},
        {"Short", 15, "Short"},
        {"Александра-Мария-Ивановна", 15, "Александра-Мари"},
        {"日本語の名前です", 3, "日本語"},
        {"", 15, ""},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::Utf8Prefix(c.input, c.count), c.expected) << c.input;
    }
}

} // namespace
} // namespace twinspot
