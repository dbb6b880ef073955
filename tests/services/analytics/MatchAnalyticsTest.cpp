/*
 * Plays a small match through the real gameplay manager and checks the exact JSON lines that the
 * analytics write about it. The fixture wires manager, analytics and signal bus in a container,
 * with fakes for pictures and level flow and a clock moved by hand. Tests then start pictures, let
 * time pass, tap and finish, and compare the file's text, so key order and number format count as
 * well. The level reports are the exception: they are called on the analytics directly.
 */
#include "services/analytics/MatchAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/pictures/IPictureSprites.h"
#include "gameplay/signals/DeclareGameplaySignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/screens/ILevelFlow.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "services/analytics/Analytic.h"

namespace twinspot {
namespace {

// Both sides of a picture share one sprite of 100 by 100, so a position of 0.25 in the picture
// data lies at 25 in tap coordinates.
class SquareImages final : public IPictureSprites {
public:
    std::shared_ptr<Sprite> Image1(const PictureData&) const override { return _sprite; }
    std::shared_ptr<Sprite> Image2(const PictureData&) const override { return _sprite; }

private:
    std::shared_ptr<Sprite> _sprite = Sprite::Create(Texture::Solid(100, 100, 0x808080FFu));
};

class FrontierAt final : public ILevelFlow {
public:
    std::int32_t CompleteCoinReward() const override { return 0; }
    // Differs from the level 4 being played on purpose: "diff_found" carries this 6 as its
    // level_num, while the picture events carry 4.
    std::int32_t LastLevelNum() const override { return 6; }
};

// The analytics listening to a match record of level 4: one round of two pictures "A" and "B", each with
// two differences in the left and the right half; the lines they write, as the game's file keeps them.
class MatchAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("twinspot-match-analytics-" + std::to_string(::getpid()) + ".jsonl");
        std::filesystem::remove(path);
        file = std::make_unique<JsonLinesAnalyticsFile>(path);
        metrica = std::make_unique<JsonLinesAnalyticsService>(*file, "AppMetrica");
        // The second service is left null, so an event can't appear twice in the file.
        services = {metrica.get(), nullptr, true};
        lent.emplace(services);

        bus = std::make_shared<SignalBus>();
        DeclareGameplaySignals(*bus);
        container.BindInstance<SignalBus>(bus);
        // The clock is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default one, the container would delete an object it doesn't own.
        container.BindInstance<IClock>(std::shared_ptr<IClock>(&clock, [](IClock*) {}));
        container.BindInstance<RemoteConfigController>(std::make_shared<RemoteConfigController>());
        container.BindInstance<BotConfiguration>(std::make_shared<BotConfiguration>(nullptr));
        container.BindInstance<SquareImages, IPictureSprites>(std::make_shared<SquareImages>());
        container.BindInstance<FrontierAt, ILevelFlow>(std::make_shared<FrontierAt>());
        container.BindSingle<GameplayManager>();
        container.BindSingle<MatchAnalytics, ILevelAnalytics>();
        manager = container.Resolve<GameplayManager>();
        // The analytics must be listening before the match below is set up and its round started,
        // or they would miss what the manager announces.
        container.Resolve<MatchAnalytics>()->Initialize();

        RoundData round;
        round.PointCount = 2;
        for (const char* id : {"A", "B"}) {
            PictureData picture;
            picture.Id = id;
            // Centres are fractions of the picture: the first difference is at a quarter of the
            // width, the second at three quarters, both at half height. Their indices 0 and 1 come
            // back as diffNum.
            picture.Points = {Point{{0.25f, 0.5f}, 0.1f, 0.1f, 0, Shape::Rectangle, 0.0f},
                              Point{{0.75f, 0.5f}, 0.1f, 0.1f, 1, Shape::Rectangle, 0.0f}};
            round.Pictures.push_back(picture);
        }
        LevelData level;
        level.RoundsData.push_back(round);
        // The level has to be loaded before opponents are sought and a round is chosen, and the
        // round chosen before it starts. No picture is running yet at the end of this.
        manager->Initialize(4, level);
        manager->GetPvpSystem()->FindOpponents(4);
        manager->SetRound(0);
        manager->StartRound();
    }
    void TearDown() override {
        manager->Dispose();
        lent.reset();
        std::filesystem::remove(path);
    }

    // The next picture starts and is played from now on.
    void PlayNextPicture() {
        manager->StartPicture();
        // Entering passes the present time, which is the zero point for the durations reported for
        // this picture.
        manager->EnterPicture(clock.RealTime());
    }
    void Seconds(float seconds) { clock.Advance(seconds); }
    // Difference 0 is tapped at (25, 50), and another number taps difference 1 at (75, 50), the
    // centres set in SetUp.
    OverlapStatus TapOn(int difference) {
        const float x = difference == 0 ? 25.0f : 75.0f;
        return manager->Tap(PictureTap{{x, 50.0f}, Vector2{x, 50.0f}, 1.0f});
    }

    // Gives the raw text and not parsed JSON, so that a change in key order or from 1.0 to 1 shows
    // up as a difference.
    std::vector<std::string> Lines() {
        file->Flush();
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path path;
    std::unique_ptr<JsonLinesAnalyticsFile> file;
    std::unique_ptr<JsonLinesAnalyticsService> metrica;
    Analytic::Services services;
    std::optional<Analytic::Scope> lent;
    ManualClock clock;
    std::shared_ptr<SignalBus> bus;
    std::shared_ptr<GameplayManager> manager;
    // Last: the container disposes its singles before the objects above go away.
    Container container;
};

TEST_F(MatchAnalyticsTest, APictureWonReportsEachFindAndItsEnd) {
    // These three seconds pass before the picture is entered and must not count. The finds come
    // 1.4 and 2.4 seconds after entry and are reported as 1.0 and 2.0, and the end as 2.
    Seconds(3.0f);
    PlayNextPicture();
    Seconds(1.4f);
    ASSERT_EQ(TapOn(1), OverlapStatus::Found);
    ASSERT_EQ(TapOn(1), OverlapStatus::Doubled);
    // The point (50, 90) lies between the two differences and well below them, so it hits neither.
    ASSERT_EQ(manager->Tap(PictureTap{{50.0f, 90.0f}, Vector2{50.0f, 90.0f}, 1.0f}), OverlapStatus::NotFound);
    Seconds(1.0f);
    ASSERT_EQ(TapOn(0), OverlapStatus::Found);
    manager->FinishPicture(PictureOutcome::Won);
    Seconds(2.0f);
    PlayNextPicture();

    const std::vector<std::string> expected{
        R"({"service":"AppMetrica","event":"diff_found","params":{"level_num":6,"picture_id":"A","diffNum":1,"order":1,"duration":1.0}})",
        R"({"service":"AppMetrica","event":"diff_found","params":{"level_num":6,"picture_id":"A","diffNum":0,"order":2,"duration":2.0}})",
        R"({"service":"AppMetrica","event":"finish_picture","params":{"result":"win","level":4,"round":0,"picture":"A","time":2}})",
        R"({"service":"AppMetrica","event":"start_picture","params":{"level":4,"round":0,"picture":"B"}})",
    };
    EXPECT_EQ(Lines(), expected) << "a doubled tap and a miss report nothing; the first picture no start";
}

TEST_F(MatchAnalyticsTest, APictureLostOrLeftSaysWhy) {
    struct Case {
        PictureOutcome outcome;
        const char* line;
    };
    const Case cases[] = {
        {PictureOutcome::LostToBot,
         R"({"service":"AppMetrica","event":"finish_picture","params":{"result":"lose","reason":"bot","level":4,"round":0,"picture":"A","time":5}})"},
        {PictureOutcome::Left,
         R"({"service":"AppMetrica","event":"finish_picture","params":{"result":"lose","reason":"exit","level":4,"round":0,"picture":"A","time":5}})"},
    };
    PlayNextPicture();
    // The fraction is cut off and not rounded: 5.9 seconds must be reported as 5.
    Seconds(5.9f);
    // The same picture is finished once per case. The clock stands still in between, so both lines
    // have the same time, and only the newest line is compared.
    for (const Case& c : cases) {
        manager->FinishPicture(c.outcome);
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // written.
        ASSERT_FALSE(Lines().empty());
        EXPECT_EQ(Lines().back(), c.line);
    }
}

TEST_F(MatchAnalyticsTest, TheLevelReportsCarryTheCounters) {
    // The container holds a single instance, so this is the object that was initialized in SetUp.
    MatchAnalytics& analytics = *container.Resolve<MatchAnalytics>();
    // The three numbers are level index, count and loop: {6, 3, 1} gives level 7, level_count 3
    // and level_loop 1. The finish report names the level "level" where the start report has
    // "level_number".
    analytics.LevelStarted({6, 3, 1});
    analytics.LevelFinished({6, 4, 2}, "leave", 0.5f, 17);
    const std::vector<std::string> expected{
        R"({"service":"AppMetrica","event":"level_start","params":{"level_number":7,"level_name":"0007_name","level_count":3,"level_loop":1,"level_random":0,"level_type":"normal"}})",
        R"({"service":"AppMetrica","event":"level_finish","params":{"level":7,"level_name":"0007_name","level_count":4,"level_loop":2,"level_random":0,"level_type":"normal","result":"leave","progress":0.5,"time":17}})",
    };
    EXPECT_EQ(Lines(), expected);
}

} // namespace
} // namespace twinspot
