// The leaderboard's hand-written JSON says exactly what the record's to_json says.
#include "service/LeaderboardText.h"

#include <gtest/gtest.h>

namespace twinspot::server::test {
namespace {

// Builds leaderboard results in memory, writes each as text with LeaderboardText, and compares
// that with the JSON library's output for the same record. Entry makes one row, with a player id
// derived from the position.
protocol::PlayerLeaderboardEntry Entry(std::optional<std::string> name, int value, int position) {
    protocol::PlayerLeaderboardEntry entry;
    entry.PlayFabId = "PLAYER" + std::to_string(position);
    entry.DisplayName = std::move(name);
    entry.StatValue = value;
    entry.Position = position;
    return entry;
}

// Comparing text is stricter than comparing parsed JSON: key order, spacing and escapes must match
// too, so a field added to the record has to be added to the hand-written form as well.
TEST(LeaderboardText, MatchesTheRecordsJsonForEveryKindOfEntry) {
    protocol::PlayerProfileModel profile;
    profile.PlayerId = "0000000000000042";
    profile.DisplayName = "Zoë";
    profile.Statistics = std::vector<protocol::StatisticModel>{{"Tournament", 3, 120}};
    profile.LinkedAccounts = std::vector<protocol::LinkedPlatformAccountModel>{{"Facebook", "1234"}};
    auto withProfile = Entry("Zoë", 120, 3);
    withProfile.Profile = profile;
    struct Case {
        const char* What;
        protocol::GetLeaderboardResult Result;
    };
    // Each case takes its own path through the writer: absent optional fields, escapes, bytes that
    // are not UTF-8, a nested profile, and the ends of the int range.
    const std::vector<Case> cases = {
        {"empty, never resets", {{}, 0, std::nullopt}},
        {"plain names and a reset", {{Entry("Amelia", 900, 0), Entry("Lukas K.", 900, 1)}, 7, "2026-01-12T00:00:00Z"}},
        {"no name", {{Entry(std::nullopt, 0, 0)}, 1, std::nullopt}},
        {"characters to escape", {{Entry("a\"b\\c", 5, 0), Entry(std::string("tab\there\x01"), 4, 1)}, 2, std::nullopt}},
        {"non-ASCII", {{Entry("Łukasz Ø", 3, 0), Entry("Søren 77", 2, 1)}, 2, std::nullopt}},
        {"invalid UTF-8", {{Entry(std::string("bad\xff\xfe"), 1, 0)}, 2, std::nullopt}},
        {"with a profile", {{withProfile}, 3, "2026-01-12T00:00:00Z"}},
        {"extreme values", {{Entry("max", 2147483647, 2147483647), Entry("min", -2147483647 - 1, 0)}, 9'000'000'000'000LL, std::nullopt}},
    };
    for (const auto& c : cases) {
        const auto text = LeaderboardText(c.Result);
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << c.What << ": " << text;
        // The replace handler puts U+FFFD in place of invalid UTF-8, where a plain dump would
        // throw; the hand-written text has to do the same.
        const auto expected = nlohmann::json(c.Result).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(text, expected) << c.What;
    }
}

} // namespace
} // namespace twinspot::server::test
