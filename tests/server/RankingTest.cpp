/*
 * Checks five building blocks of the server directly, without starting a service: rank order,
 * reset times, token signing, generated rivals and content paths. Each test builds its own objects
 * and shares no state with the others. Random updates and rosters start from fixed seeds, so a
 * failure can be repeated. Only the content path test leaves memory, working on real files and a
 * symlink in the temporary folder.
 */
#include "ranking/RankBoard.h"
#include "rivals/RivalRoster.h"
#include "security/TokenSigner.h"
#include "service/ResetRule.h"
#include "http/HttpFront.h"
#include "protocol/ProtocolTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

namespace twinspot::server::test {
namespace {

// The order-statistic board against a plain sorted reference, over random updates with many ties.
TEST(RankBoard, MatchesASortedReferenceUnderRandomUpdates) {
    RankBoard board;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> reference;
    // The fixed seed gives the same updates on every run. With 400 players and 30 values, ties are
    // certain once more than 30 players are on the board.
    std::mt19937_64 random(7);
    for (std::int64_t seq = 1; seq <= 3000; ++seq) {
        const auto player = static_cast<std::int64_t>(random() % 400);
        const auto value = static_cast<std::int64_t>(random() % 30);
        board.Apply({player, value, seq});
        // A later update replaces the player's earlier value and sequence number, even when the
        // new value is lower.
        reference[player] = {value, seq};
        // Comparing the whole board is slow, so it happens after every 500th update, six times in
        // all.
        if (seq % 500 != 0) {
            continue;
        }
        std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::int64_t>> sorted;
        for (const auto& [id, key] : reference) {
            // Negating the value makes an ascending sort put the highest first, with ties going to
            // the lower sequence number. Value 9 at seq 5 gives (-9, 5), ahead of (-9, 8) and of
            // (-4, 1).
            sorted.push_back({{-key.first, key.second}, id});
        }
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(board.Size(), sorted.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(board.Position(sorted[i].second), static_cast<std::int64_t>(i));
        }
        std::vector<std::int64_t> window;
        // Skips 100 entries and visits the next 50, which must be sorted[100] to sorted[149].
        board.Range(100, 50, [&window](const RankBoard::Entry& entry) { window.push_back(entry.PlayerId); });
        ASSERT_EQ(window.size(), 50u);
        for (std::size_t i = 0; i < window.size(); ++i) {
            EXPECT_EQ(window[i], sorted[100 + i].second);
        }
    }
    // Ids are drawn from 0 to 399, so player 999 was never applied and has no position.
    EXPECT_FALSE(board.Position(999).has_value());
}

TEST(ResetRule, PeriodsEndOnTheirBoundaries) {
    const auto at = [](const char* text) { return *protocol::ParseUtc(text); };
    struct Case {
        const char* Rule;
        const char* Now;
        const char* Next;
    };
    const Case cases[] = {
        {"Week", "2026-01-07T15:00:00Z", "2026-01-12T00:00:00Z"}, // a Wednesday: the next Monday
        {"Week", "2026-01-12T00:00:00Z", "2026-01-19T00:00:00Z"}, // on the boundary: the following one
        {"Week", "2026-01-11T23:59:59Z", "2026-01-12T00:00:00Z"},
        {"Day", "2026-02-28T10:00:00Z", "2026-03-01T00:00:00Z"},
        {"Hour", "2026-01-01T10:59:59Z", "2026-01-01T11:00:00Z"},
        {"Minutes:10", "2026-01-01T10:05:00Z", "2026-01-01T10:10:00Z"},
    };
    for (const auto& c : cases) {
        // The next reset lies strictly after the given time: a time exactly on a boundary moves a
        // full period on. Minutes:10 at 10:05 gives 10:10, not 10:15, so periods don't count from
        // the moment asked.
        EXPECT_EQ(ResetRule::Parse(c.Rule)->NextReset(at(c.Now)), at(c.Next)) << c.Rule << " " << c.Now;
    }
    // Never is a valid rule that parses but yields no reset time, unlike the texts below, which
    // don't parse at all.
    EXPECT_FALSE(ResetRule::Parse("Never")->NextReset(0).has_value());
    for (const auto* bad : {"Weekly", "Minutes:0", "Minutes:", "Minutes:5x", ""}) {
        EXPECT_FALSE(ResetRule::Parse(bad).has_value()) << bad;
    }
}

TEST(TokenSigner, AcceptsOnlyItsOwnUntamperedTokens) {
    const TokenSigner signer(std::string(32, 'a'));
    const IdentityClaims claims{"Facebook", "1234", "Ann", "00000000000000AB", "TWINSPOT", 99};
    const auto token = signer.Sign(claims);
    const auto read = signer.Verify(token);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->ProviderUserId, "1234");
    EXPECT_EQ(read->PlayFabId, "00000000000000AB");
    EXPECT_EQ(read->TitleId, "TWINSPOT");
    // Verify is given no time, and the expiry is expected back unchanged, as a claim for the
    // caller to judge.
    EXPECT_EQ(read->Expires, 99);
    EXPECT_FALSE(TokenSigner(std::string(32, 'b')).Verify(token).has_value()) << "another key";
    auto tampered = token;
    // Choosing between two letters guarantees that the character really changes, whatever it was.
    tampered[3] = tampered[3] == 'x' ? 'y' : 'x';
    EXPECT_FALSE(signer.Verify(tampered).has_value());
    // Cuts the token before its first dot, leaving no signature to check.
    EXPECT_FALSE(signer.Verify(token.substr(0, token.find('.'))).has_value());
    EXPECT_EQ(signer.ProviderUserId("Facebook", "A"), signer.ProviderUserId("Facebook", "A"));
    EXPECT_NE(signer.ProviderUserId("Facebook", "A"), signer.ProviderUserId("Facebook", "B"));
}

TEST(RivalRoster, IsDeterministicVariedAndGrowsThroughThePeriod) {
    // The first argument is the seed: 42 must give the same players twice, and 43 different ones.
    const RivalRoster roster(42, 300);
    const RivalRoster again(42, 300);
    const RivalRoster other(43, 300);
    std::set<std::string> names;
    for (std::size_t i = 0; i < roster.Players().size(); ++i) {
        EXPECT_EQ(roster.Players()[i].Id, again.Players()[i].Id);
        EXPECT_EQ(roster.Players()[i].DisplayName, again.Players()[i].DisplayName);
        EXPECT_GE(roster.Players()[i].DisplayName.size(), 3u);
        names.insert(roster.Players()[i].DisplayName);
    }
    EXPECT_EQ(names.size(), 300u) << "display names are unique";
    EXPECT_NE(roster.Players()[0].Id, other.Players()[0].Id);
    const std::int64_t week = 7LL * 24 * 3600 * 1000;
    std::int64_t startTotal = 0;
    std::int64_t endTotal = 0;
    for (const auto& rival : roster.Players()) {
        // Starting below zero lets a rival begin the period with a value of 0.
        std::int64_t previous = -1;
        for (int step = 0; step <= 10; ++step) {
            // Multiplying before dividing keeps the steps exact: step 5 gives 302,400,000 ms, half
            // a week.
            const auto value = RivalRoster::ValueAt(rival, 3, 0, week, week * step / 10);
            EXPECT_GE(value, previous) << "values never fall within a period";
            previous = value;
        }
        startTotal += RivalRoster::ValueAt(rival, 3, 0, week, week / 10);
        // After the loop, previous holds the value at step 10, the end of the week.
        endTotal += previous;
    }
    // Steady growth would make the end about ten times the total at one tenth of the week; five
    // times leaves room for uneven rivals.
    EXPECT_GT(endTotal, startTotal * 5);
}

TEST(ContentPath, StaysInsideTheContentFolder) {
    const auto root = std::filesystem::temp_directory_path() / "twinspot-content-test";
    // The folder name is fixed, so leftovers of an interrupted run have to go first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "inside");
    std::ofstream(root / "inside" / "a.png") << "png";
    // This file really exists beside the root, so the paths that climb to it must be refused for
    // where they lead, not because nothing is there.
    std::ofstream(root.parent_path() / "twinspot-outside.txt") << "secret";
    std::filesystem::create_symlink(root.parent_path() / "twinspot-outside.txt", root / "inside" / "link.txt");
    EXPECT_TRUE(ResolveContentPath(root.string(), "inside/a.png").has_value());
    // Covers climbing out, a link that leads out, an absolute path, odd separators, a hidden name,
    // a missing file and a folder in place of a file.
    for (const auto* bad : {"../twinspot-outside.txt", "inside/../../twinspot-outside.txt", "inside/link.txt",
                            "/etc/passwd", "inside//a.png", ".hidden", "inside\\a.png", "inside/missing.png", "inside"}) {
        EXPECT_FALSE(ResolveContentPath(root.string(), bad).has_value()) << bad;
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace twinspot::server::test
