#include "app/AppOptions.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(options.backend.serverUrl.has_value());

    EXPECT_NE(AppUsage().find("--backend URL"), std::string::npos);
    EXPECT_NE(AppUsage().find("--playfab-title ID"), std::string::npos);
}

TEST(AppOptions, BadBackendChoicesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> Args;
        std::string Reason;
    };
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
        AppOptions options;
        std::string error;
        EXPECT_FALSE(ParseAppOptions(c.Args, options, error)) << c.Args.back();
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Args.back() << ": " << error;
    }
}

} // namespace
} // namespace twinspot
