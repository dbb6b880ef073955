// The rewarded video of the map played by the real game, headless: the test ad provider's video watched
// to the end pays the configured coins, closed early pays nothing, and with no video (none to show, or
// one that failed to load) the request ends in its own message and pays nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "MatchRun.h"

namespace twinspot {
namespace {

// Back on the map after the first level, with the day's reward collected.
constexpr const char* TO_THE_MAP = "wait 1\ntapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                   "wait 12\nclick WinTapArea\nwait 8\nwait 2\nclick DailyRewardTapArea\nwait 4\n";

class AdsRun : public MatchRun {
protected:
    test::ProcessResult PlayAds(const std::string& afterMap, const std::string& fill) {
        return Play(std::string(TO_THE_MAP) + afterMap, "--level 1 --clock 2026-06-01T12:00:00Z --ads " + fill);
    }
    static int AdReward() {
        const auto config = nlohmann::json::parse(
            test::ReadText(std::filesystem::path(TWINSPOT_TEST_CONTENT) / "config" / "CommonConfig.json"));
        return config.at("adReward").get<int>();
    }
    // "event result" of every advertising event, in order.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> found;
        std::istringstream lines(test::ReadText(Data() / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            const std::string name = event.at("event");
            if (name.rfind("video_ads_", 0) == 0) {
                const auto& params = event.at("params");
                EXPECT_EQ(params.at("ad_type"), "rewarded");
                EXPECT_EQ(params.at("placement"), "");
                EXPECT_EQ(params.at("connection"), true);
                found.push_back(name + " " + params.at("result").get<std::string>());
            }
        }
        return found;
    }
    // Whether a node of the dumped tree shows the text.
    static bool Shows(const std::filesystem::path& dump, const std::string& text) {
        std::istringstream lines(test::ReadText(dump));
        for (std::string line; std::getline(lines, line);) {
            const auto node = nlohmann::json::parse(line);
            if (node.at("text").is_string() && node.at("text") == text) {
                return true;
            }
        }
        return false;
    }
    std::vector<nlohmann::json> AdEarnings() const {
        std::vector<nlohmann::json> earned;
        for (const auto& event : Events("resource_event")) {
            if (event.at("item_type") == "ads-watched") {
                earned.push_back(event);
            }
        }
        return earned;
    }
};

TEST_F(AdsRun, AVideoWatchedToTheEndPaysTheAdReward) {
    auto run = PlayAds("dump map.jsonl\nclick HudAdsButton\nframes 30\nscreenshot ad.png\nclick TestAdCloseButton\n"
                       "frames 10\ndump closed.jsonl\nquit\n",
                       "available");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A video is ready at first, and the next one is loaded after a close: the button shows its reward.
    for (const char* dump : {"map.jsonl", "closed.jsonl"}) {
        EXPECT_TRUE(Shows(Shots() / dump, "+" + std::to_string(AdReward()))) << dump;
        EXPECT_FALSE(Shows(Shots() / dump, "No video")) << dump;
    }
    const double closedEarly = SavedCoins(SaveData());
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available success", "video_ads_started start"}));
    EXPECT_TRUE(AdEarnings().empty());

    std::filesystem::remove_all(Data());
    run = PlayAds("click HudAdsButton\nwait 6\nscreenshot watched.png\nclick TestAdCloseButton\nframes 10\n"
                  "screenshot popup.png\nclicktext Collect\nframes 10\nquit\n",
                  "available");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_DOUBLE_EQ(SavedCoins(SaveData()) - closedEarly, AdReward());
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available success", "video_ads_started start",
                                                    "video_ads_watch watched"}));
    const auto earned = AdEarnings();
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].at("event"), "earn");
    EXPECT_EQ(earned[0].at("amount"), AdReward());
    EXPECT_EQ(earned[0].at("id"), "");
}

// With no video the map's button says so before any press, in the player's language, and a press still
// asks: it ends in the no-video message and pays nothing.
TEST_F(AdsRun, WithNoVideoTheButtonAndTheRequestSaySoAndPayNothing) {
    struct Case {
        const char* fill;
        bool russian;
        const char* label;
        const char* message;
    };
    const Case cases[] = {
        {"none", false, "No video", "There is no video to watch right now. Please try again later."},
        {"fail", true, "Нет видео", "Сейчас нет видео для просмотра. Попробуйте позже."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        std::filesystem::remove_all(Data());
        if (c.russian) {
            std::filesystem::create_directories(Data());
            test::WriteText(Data() / "prefs.json", R"({"ints":{"localisation":1}})");
        }
        const std::string shot = std::string("map-") + c.fill;
        const auto run = PlayAds("dump " + shot + ".jsonl\nscreenshot " + shot +
                                     ".png\nclick HudAdsButton\nframes 10\nscreenshot no-video.png\n"
                                     "dump no-video.jsonl\nclick AdsPopupOkButton\nframes 10\n"
                                     "click HudAdsButton\nframes 10\nclick AdsPopupOkButton\nframes 10\nquit\n",
                                 c.fill);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(Shows(Shots() / (shot + ".jsonl"), c.label)) << "the button's own no-video label";
        EXPECT_EQ(AdEvents(), (std::vector<std::string>{"video_ads_available not_available",
                                                        "video_ads_available not_available"}));
        EXPECT_TRUE(AdEarnings().empty());
        EXPECT_TRUE(Shows(Shots() / "no-video.jsonl", c.message));
        EXPECT_NE(run.output.find("Cant show rewarded ad"), std::string::npos);
        EXPECT_EQ(run.output.find("Failed to load") != std::string::npos, std::string(c.fill) == "fail") << run.output;
    }
}

} // namespace
} // namespace twinspot
