/*
 * Feeds argument lists to ParseAppOptions and checks either the options it fills in or the reason
 * it gives for refusing. An accepted list is judged by the option fields, a refused one by a
 * fragment of the error text, so the rest of the wording can change without touching the tests.
 * Optional fields stay empty when the command line says nothing, which lets the program tell a
 * default from a choice.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <chrono>

namespace twinspot {
namespace {

TEST(AppOptions, TheBackendIsChosenOnTheCommandLine) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless"}, options, error)) << error;
    EXPECT_FALSE(options.backend.serverUrl.has_value()) << "without a choice the backend is embedded";
    EXPECT_FALSE(options.backend.playFabTitleId.has_value());

    ASSERT_TRUE(ParseAppOptions({"--backend", "http://127.0.0.1:8080/"}, options, error)) << error;
    EXPECT_EQ(options.backend.serverUrl, "http://127.0.0.1:8080/");
    EXPECT_FALSE(options.backend.playFabTitleId.has_value());

    ASSERT_TRUE(ParseAppOptions({"--playfab-title", "A1B2C"}, options, error)) << error;
    EXPECT_EQ(options.backend.playFabTitleId, "A1B2C");
    // The options object still held the server address from the parse before, so this requires a
    // new parse to drop earlier choices instead of adding to them.
    EXPECT_FALSE(options.backend.serverUrl.has_value());

    EXPECT_NE(AppUsage().find("--backend URL"), std::string::npos);
    EXPECT_NE(AppUsage().find("--playfab-title ID"), std::string::npos);
}

TEST(AppOptions, BadBackendChoicesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> Args;
        std::string Reason;
    };
    // The addresses fail in different ways: another scheme, no scheme, no host, a space and a line
    // break inside. The 33 letters are refused for their length alone, since each of them would be
    // allowed. In the last row both options are well formed and only their combination is refused.
    const std::vector<Case> cases = {
        {{"--backend"}, "needs a value"},
        {{"--backend", "ftp://example"}, "http:// or https://"},
        {{"--backend", "127.0.0.1:8080"}, "http:// or https://"},
        {{"--backend", "http://"}, "http:// or https://"},
        {{"--backend", "http://host/a b"}, "http:// or https://"},
        {{"--backend", "http://host/\n"}, "http:// or https://"},
        {{"--playfab-title", "evil.example.com/x"}, "letters and digits"},
        {{"--playfab-title", std::string(33, 'A')}, "letters and digits"},
        {{"--backend", "http://h", "--playfab-title", "A1"}, "exclude each other"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so neither an option nor an error text can carry over from the case
        // before.
        AppOptions options;
        std::string error;
        EXPECT_FALSE(ParseAppOptions(c.Args, options, error)) << c.Args.back();
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Args.back() << ": " << error;
    }
}

TEST(AppOptions, TheWallClockAndTheTestAdsAreChosenOnTheCommandLine) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless"}, options, error)) << error;
    EXPECT_FALSE(options.clockStart.has_value()) << "the system clock by default";
    EXPECT_EQ(options.adFill, TestAdFill::Available);

    ASSERT_TRUE(ParseAppOptions({"--clock", "2026-03-01T09:30:00Z", "--ads", "fail"}, options, error)) << error;
    ASSERT_TRUE(options.clockStart.has_value());
    EXPECT_EQ(*options.clockStart, std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(9) +
                                       std::chrono::minutes(30));
    EXPECT_EQ(options.adFill, TestAdFill::LoadFails);
    // A moment with an offset is converted to UTC: 12:00 at +03:00 is 09:00 UTC, which is the
    // value expected below.
    ASSERT_TRUE(ParseAppOptions({"--clock", "2026-03-01T12:00:00+03:00", "--ads", "none"}, options, error)) << error;
    EXPECT_EQ(*options.clockStart, std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(9));
    EXPECT_EQ(options.adFill, TestAdFill::None);

    struct Case {
        std::vector<std::string> Args;
        std::string Reason;
    };
    // The second row has the right shape but a month of 13, so matching the pattern is not enough
    // and the date itself must exist.
    const std::vector<Case> cases = {
        {{"--clock", "tomorrow"}, "UTC moment"},
        {{"--clock", "2026-13-01T00:00:00Z"}, "UTC moment"},
        {{"--clock"}, "needs a value"},
        {{"--ads", "always"}, "available, none or fail"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseAppOptions(c.Args, options, error)) << c.Args.back();
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Args.back() << ": " << error;
    }
}

} // namespace
} // namespace twinspot

namespace twinspot {
namespace {

TEST(AppOptions, TheRegionIsTwoLettersOrRefused) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless"}, options, error)) << error;
    EXPECT_FALSE(options.region.has_value()) << "the system locale's by default";
    ASSERT_TRUE(ParseAppOptions({"--region", "DE"}, options, error)) << error;
    EXPECT_EQ(options.region, "DE");
    // One letter too few, one too many, then a digit and a punctuation mark in a text of the right
    // length.
    for (const char* bad : {"D", "DEU", "1E", "D-"}) {
        EXPECT_FALSE(ParseAppOptions({"--region", bad}, options, error)) << bad;
        EXPECT_NE(error.find("two-letter country code"), std::string::npos) << error;
    }
    EXPECT_FALSE(ParseAppOptions({"--region"}, options, error));
}

} // namespace
} // namespace twinspot
