// Scripted whole matches whose analytics and saved record must stay exactly as recorded: a change of the
// game's structure that alters what a player's run reports or keeps shows here as a difference. The
// recorded files live in tests/e2e/golden and come from the 16-picture catalogue of seed 1; a deliberate
// change of behaviour records them anew with TWINSPOT_UPDATE_GOLDEN=1 (then review the diff before
// committing it).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "MatchRun.h"

namespace twinspot {
namespace {

struct GoldenCase {
    const char* name;
    const char* options;
    const char* script;
};

const GoldenCase GOLDEN_CASES[] = {
    {"Win", "--clock 2026-06-01T12:00:00Z",
     "wait 1.5\nclick PlayButton\nwait 2\nclick DailyRewardTapArea\nwait 3\nclick HudPlayButton\n"
     "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
     "wait 12\nclick WinTapArea\nwait 4\nquit\n"},
    {"LossToTheBots", "--level 3", "wait 90\nclick FailTapArea\nwait 4\nquit\n"},
    {"Leave", "--level 2",
     "wait 1\ntapdiff 0\nclick SettingsButton\nframes 30\nclick ExitButton\nframes 30\nclick LeaveButton\n"
     "wait 8\nclick FailTapArea\nwait 4\nquit\n"},
    {"Misses", "--level 2",
     "wait 1\n"
     "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\nwait 7\n"
     "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\nwait 7\n"
     "tapmiss\ntapmiss\ntapmiss\ntapmiss\nframes 30\n"
     "click BuyAimNoTryButton\nframes 60\ntapdiff 1\nframes 10\nquit\n"},
    {"Boosters", "--level 5",
     "wait 1\ntapdiff 0\nclick AimButton\nwait 2\ntapdiff 1\nclick CompassButton\nwait 2\n"
     "click ZoomButton\nwait 1.5\npinch -2\ntapdiff 2\nwait 3\ntapdiff 3\ntapdiff 4\nwait 90\nquit\n"},
};

class GoldenRunTest : public MatchRun, public ::testing::WithParamInterface<GoldenCase> {
protected:
    // Compares a run's file with its recording, or records it when asked to.
    void ExpectAsRecorded(const std::string& actual, const std::string& fileName) {
        const auto recorded = std::filesystem::path(TWINSPOT_GOLDEN_DIR) / fileName;
        if (const char* update = std::getenv("TWINSPOT_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
            test::WriteText(recorded, actual);
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(recorded)) << recorded << " is not recorded yet";
        EXPECT_EQ(actual, test::ReadText(recorded)) << "the run differs from " << recorded;
    }
};

TEST_P(GoldenRunTest, AnalyticsAndSaveAreAsRecorded) {
    const GoldenCase& run = GetParam();
    const auto result =
        Play(run.script, std::string(run.options) + " --content " + test::Quote(TWINSPOT_GOLDEN_CONTENT));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("skipped"), std::string::npos) << "every scripted tap was played\n"
                                                                << result.output;

    ExpectAsRecorded(test::ReadText(Data() / "analytics.jsonl"), std::string(run.name) + ".analytics.jsonl");
    ExpectAsRecorded(WithoutWallClock(SaveData()).dump(2) + "\n", std::string(run.name) + ".save.json");
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRunTest, ::testing::ValuesIn(GOLDEN_CASES),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) { return param.param.name; });

} // namespace
} // namespace twinspot
