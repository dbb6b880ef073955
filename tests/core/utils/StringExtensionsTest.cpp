/*
 * Checks the helpers that turn identifiers into display text and raise a first letter. Both are
 * compared with exact strings, and empty input differs between them: the display functions return
 * empty text, while FirstCharToUpper also logs an error.
 */
#include "core/utils/StringExtensions.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"

namespace twinspot {
namespace {

TEST(StringExtensions, DisplayNamesSpaceOutCapitals) {
    struct Case {
        const char* input;
        const char* privateVar;
        const char* camelCase;
    };
    // The private form drops the first character whatever it is, so "myVarName" loses its m and
    // the y is raised. Each capital gets its own space, which splits "HTTP" into letters.
    const Case cases[] = {
        {"_myVarName", "My Var Name", "_my Var Name"},
        {"myVarName", "Y Var Name", "my Var Name"},
        {"_x", "X", "_x"},
        {"_", "", "_"},
        {"", "", ""},
        {"_HTTPCode", "H T T P Code", "_ H T T P Code"},
        {"Ab", "B", "Ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::DisplayPrivateVarString(c.input), c.privateVar) << c.input;
        EXPECT_EQ(StringExtensions::DisplayCamelCaseString(c.input), c.camelCase) << c.input;
    }
}

TEST(StringExtensions, FirstCharToUpper) {
    EXPECT_EQ(StringExtensions::FirstCharToUpper("zoom"), "Zoom");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("Zoom"), "Zoom");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("1st"), "1st");
    // The text starts with a two-byte UTF-8 letter, which must come back unchanged.
    EXPECT_EQ(StringExtensions::FirstCharToUpper("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");

    ScopedLogCapture log;
    EXPECT_EQ(StringExtensions::FirstCharToUpper(""), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "[StringExtensions] input cannot be empty");
}

} // namespace
} // namespace twinspot
