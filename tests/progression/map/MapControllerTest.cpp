/*
 * Checks a level map that is built from a repeating cycle of episode templates and follows the
 * progress held by a real level controller. Open prepares the progress and the map, and the tests
 * then read marker looks, avatar, clouds, labels and camera. A win reported by the fake launcher
 * passes through the level controller to the map, which moves the frontier on, glides the camera
 * and, at the end of an episode, unlocks the next one and spawns another. Fades and glides advance
 * when a test calls Update on the map or the camera.
 */
#include "progression/map/MapController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "configs/ConfigRecords.h"
#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/TempFolder.h"
#include "engine/world/DragCamera.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/levels/FakeMatchLauncher.h"
#include "progression/levels/LevelController.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

// Allowance for positions worked out along a curve. Bounds and episode positions are compared
// exactly.
constexpr float EPS = 1e-3f;
const Vector2 PHONE{1080.0f, 1920.0f};

// A straight path nine units long along x.
CurvePath Straight() { return CurvePath({{0.0f, 0.0f}, {3.0f, 0.0f}, {6.0f, 0.0f}, {9.0f, 0.0f}}); }

// Three templates, ten levels a cycle: three markers along the whole path; four along its first half
// and one placed by hand; two placed by hand only (the count of generated markers is ignored there).
std::vector<EpisodeTemplate> Templates() {
    EpisodeTemplate first;
    first.levelCount = 3;
    // The four points form one curve segment, and because they are evenly spaced x grows in step
    // with time: time 0.5 is x = 4.5.
    first.path = Straight();
    first.scale = {1.5f, 1.5f, 1.0f};
    first.cloudCount = 3;
    EpisodeTemplate second;
    second.levelCount = 4;
    // Generated marker i sits at time (i + 0.5) / levelCount * stepBetweenLevels. With four
    // markers and a step of 0.5 the first is at 0.5 / 4 * 0.5 = 1/16 and the last at 7/16.
    second.stepBetweenLevels = 0.5f;
    second.path = Straight();
    second.handPlacedLevels = {{1.0f, 2.0f}};
    EpisodeTemplate third;
    third.levelCreationMode = LevelCreationMode::HandPlaced;
    third.levelCount = 9;
    third.handPlacedLevels = {{2.0f, 1.0f}, {4.0f, 1.0f}};
    // The cycle comes to 3 + 5 + 2 = 10 levels. The expected level numbers in the tests and the
    // ten entries in Balance depend on that sum.
    return {first, second, third};
}

MapSettings Settings() {
    MapSettings settings;
    // The phone and pad values differ, so a test can tell from a position or a bound which set the
    // map has picked.
    settings.episodeLengthPhone = 10.0f;
    settings.episodeLengthPad = 12.0f;
    settings.startCameraOffsetPhone = {3.0f, 1.0f};
    settings.startCameraOffsetPad = {4.0f, 1.0f};
    settings.episodeFrontPrespawnCount = 2;
    settings.globalMapContainer = {0.0f, 0.5f};
    // The test of a won frontier level covers this glide with two camera updates of 0.3.
    settings.completedLevelCameraSeconds = 0.6f;
    return settings;
}

// Levels 4 and 9 of every ten are hard.
LevelBalanceLibrary Balance() {
    LevelBalanceLibrary balance;
    balance.repeatAfter = 0;
    balance.levels.resize(10);
    // Indices count from 0, so these are the markers that show 5 and 10 to the player.
    balance.levels[4].hardMode = true;
    balance.levels[9].hardMode = true;
    return balance;
}

// The map over a real level controller (a fake match side, real energy and profile) and a portrait
// camera.
class MapControllerTest : public ::testing::Test {
protected:
    MapControllerTest() {
        bus->Declare<StartGamePlaySignal>();
        bus->Declare<PlayButtonPressSignal>();
        bus->Declare<ConnectionErrorSignal>();
        currencies.Initialize(profile->Data().PlayerResources);
        energy->Initialize();
        // Covers ten matches at 10 each, so no start in these tests fails for lack of energy.
        currencies.GetCurrency("Energy")->Set(100.0f);
    }
    // Runs before any member is destroyed, so the level controller lets go of the launcher and the
    // bus while both still exist.
    ~MapControllerTest() override { levels.Dispose(); }

    // Reads the stored progress, builds the map for the screen and sets up its markers.
    void Open(std::int32_t lastLevel, std::int32_t lastEpisode, Vector2 screen = PHONE) {
        // The order matters. Progress is stored before levels.Initialize reads it, Build needs the
        // furthest episode to know how many episodes to spawn, and SetupMarkers gives looks to the
        // markers that Build has made.
        profile->Data().PlayerProgress.SetLastLevelId(lastLevel);
        profile->Data().PlayerProgress.SetLastEpisodeId(lastEpisode);
        levels.Initialize();
        map.Build(screen);
        map.SetupMarkers(balance);
    }

    void PlayAndWin(std::int32_t level) {
        ASSERT_TRUE(levels.OpenPlayView(level));
        // The win travels through the level controller to the map within this call, so a test can
        // check the map as soon as the helper returns.
        launcher->Finish(true, level);
    }

    std::vector<LevelLook> Looks() const {
        // Filled in level order, so index n is level n and the state of the whole map can be
        // compared in one go.
        std::vector<LevelLook> looks;
        for (std::int32_t n = 0; n < map.LevelCount(); ++n) {
            looks.push_back(map.Level(n)->Look());
        }
        return looks;
    }

    std::vector<std::int32_t> AvatarLevels() const {
        // Gathers every marker that has the avatar, not just the first. A result with one entry
        // thus also shows that the avatar has left its former marker.
        std::vector<std::int32_t> withAvatar;
        for (std::int32_t n = 0; n < map.LevelCount(); ++n) {
            if (map.Level(n)->HasAvatar()) {
                withAvatar.push_back(n);
            }
        }
        return withAvatar;
    }

    test::TempFolder data;
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    std::shared_ptr<PlayerProfile> profile = std::make_shared<PlayerProfile>(PlayerProfileSettings{data.Path(), "1"});
    CurrencyManager currencies{CreateGameCurrencies()};
    std::shared_ptr<EnergyController> energy =
        std::make_shared<EnergyController>(EnergySettings{}, currencies, *profile, utc);
    std::shared_ptr<test::FakeMatchLauncher> launcher = std::make_shared<test::FakeMatchLauncher>();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    LevelController levels{launcher, energy, profile, bus};
    DragCamera camera{OrthographicCamera({0.0f, 0.0f}, 5.0f, PHONE)};
    LevelBalanceLibrary balance = Balance();
    // Works on the level controller and camera above and is declared after them, so it is
    // destroyed first.
    MapController map{Templates(), Settings(), levels, camera};
};

void ExpectAt(const LevelInfo* level, float x, float y) {
    // An ASSERT, because the lines below dereference the marker.
    ASSERT_NE(level, nullptr);
    EXPECT_NEAR(level->Position().x, x, EPS) << "level " << level->LevelNumber();
    EXPECT_NEAR(level->Position().y, y, EPS) << "level " << level->LevelNumber();
}

TEST_F(MapControllerTest, SpawnsTheTemplatesInOrderAndNumbersTheirMarkersOn) {
    Open(0, 0);
    ASSERT_EQ(map.EpisodeCount(), 3);
    EXPECT_EQ(map.LevelCount(), 10);
    // The second episode has its four generated markers plus the one placed by hand. The third has
    // its two hand-placed ones and not the levelCount of 9.
    const std::int32_t counts[] = {3, 5, 2};
    std::int32_t number = 0;
    for (std::int32_t e = 0; e < 3; ++e) {
        const auto& episode = *map.Episodes()[static_cast<std::size_t>(e)];
        EXPECT_EQ(episode.EpisodeNum(), e);
        // Episodes lie one phone length of 10 apart, at x = 0, 10 and 20, all raised by the
        // container's 0.5.
        EXPECT_EQ(episode.Position(), (Vector2{10.0f * static_cast<float>(e), 0.5f}));
        EXPECT_EQ(episode.Scale(), (Vector3{1.5f, 1.5f, 1.0f})) << "a phone scales every episode like the first";
        ASSERT_EQ(episode.LevelCount(), counts[e]);
        for (const auto& level : episode.Levels()) {
            // The number runs on across episodes and does not restart at each one.
            EXPECT_EQ(level.LevelNumber(), number);
            EXPECT_EQ(level.NumberText(), std::to_string(number + 1));
            EXPECT_EQ(level.GetEpisodeInfo(), &episode);
            // Compares addresses: the map's lookup by number has to return the very marker that
            // the episode holds, not a copy.
            EXPECT_EQ(map.Level(number), &level);
            ++number;
        }
    }
    // Along the whole path: times 1/6, 3/6, 5/6 of nine units, scaled by 1.5.
    ExpectAt(map.Level(0), 2.25f, 0.5f);
    ExpectAt(map.Level(1), 6.75f, 0.5f);
    ExpectAt(map.Level(2), 11.25f, 0.5f);
    // Along the first half: times 1/16, 3/16, 5/16, 7/16; then the hand-placed marker.
    ExpectAt(map.Level(3), 10.0f + 1.5f * 0.5625f, 0.5f);
    ExpectAt(map.Level(6), 10.0f + 1.5f * 3.9375f, 0.5f);
    // The hand-placed (1, 2) scaled by 1.5 is (1.5, 3), added to the episode's position (10, 0.5).
    ExpectAt(map.Level(7), 11.5f, 3.5f);
    ExpectAt(map.Level(8), 23.0f, 2.0f);
    ExpectAt(map.Level(9), 26.0f, 2.0f);
    // Asking for a number past the last marker gives null.
    EXPECT_EQ(map.Level(10), nullptr);
    // The camera runs from the offset to the last episode's start less the offset.
    EXPECT_EQ(camera.MinBounds(), (Vector2{3.0f, 1.0f}));
    // Three episodes of 10 end at 30; less one episode length and the offset of 3 that leaves 17.
    // The y is the same in both bounds, so the camera can move only sideways.
    EXPECT_EQ(camera.MaxBounds(), (Vector2{17.0f, 1.0f}));
}

TEST_F(MapControllerTest, GeneratedMarkersLoopPastThePathsEnd) {
    EpisodeTemplate looping;
    looping.levelCount = 3;
    looping.stepBetweenLevels = 1.5f;
    looping.path = Straight();
    // A second map on the fixture's level controller and camera. Open is not used because it would
    // build the fixture's own map instead, and the markers are left without looks since only their
    // positions are checked.
    MapController loopingMap({looping}, Settings(), levels, camera);
    levels.Initialize();
    loopingMap.Build(PHONE);
    // Times 0.25, 0.75 and 1.25, which is 0.25 again.
    ExpectAt(loopingMap.Level(0), 2.25f, 0.5f);
    ExpectAt(loopingMap.Level(1), 6.75f, 0.5f);
    ExpectAt(loopingMap.Level(2), 2.25f, 0.5f);
}

TEST_F(MapControllerTest, ScreensOfAspectOneAndAHalfOrMoreArePhones) {
    // The longer side is divided by the shorter, so turning the screen changes nothing. 1500 /
    // 1000 is exactly 1.5 and still a phone, while 1490 / 1000 falls just short.
    const struct {
        Vector2 screen;
        bool phone;
    } cases[] = {
        {{1080.0f, 1920.0f}, true},
        {{1920.0f, 1080.0f}, true},
        {{1000.0f, 1500.0f}, true},
        {{1500.0f, 1000.0f}, true},
        {{1000.0f, 1490.0f}, false},
        {{1536.0f, 2048.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapController::IsPhoneScreen(c.screen), c.phone) << c.screen.x << " x " << c.screen.y;
    }
}

TEST_F(MapControllerTest, ATabletUsesThePadValuesScaleOneAndALowerContainer) {
    Open(0, 0, {1536.0f, 2048.0f});
    EXPECT_FALSE(map.IsPhone());
    EXPECT_EQ(map.EpisodeLength(), 12.0f);
    // The first template's scale of 1.5 is not used on a tablet, so marker 1 below stays at 9 *
    // 0.5 = 4.5.
    EXPECT_EQ(map.ScaleEpisode(), Vector3::One());
    EXPECT_EQ(map.Episodes()[1]->Position(), (Vector2{12.0f, 0.5f - MapController::PAD_CONTAINER_DROP}));
    ExpectAt(map.Level(1), 4.5f, -0.75f);
    EXPECT_EQ(camera.MinBounds(), (Vector2{4.0f, 1.0f}));
    // Three pad episodes end at 36; less one length of 12 and the pad offset of 4 that is 20.
    EXPECT_EQ(camera.MaxBounds(), (Vector2{36.0f - 12.0f - 4.0f, 1.0f}));
}

TEST_F(MapControllerTest, AReturningPlayerGetsEpisodesBeyondHisFurthestFromTheTemplatesInACycle) {
    Open(40, 4);
    // The furthest episode 4 plus the 2 spawned in advance gives 6, so the cycle of three
    // templates runs twice. With the furthest episode at 0 or 1 the map still starts with all
    // three templates.
    ASSERT_EQ(map.EpisodeCount(), 6);
    const std::int32_t counts[] = {3, 5, 2, 3, 5, 2};
    for (std::size_t e = 0; e < 6; ++e) {
        EXPECT_EQ(map.Episodes()[e]->LevelCount(), counts[e]) << e;
    }
    // The second cycle carries on after the ten levels of the first.
    EXPECT_EQ(map.Episodes()[3]->Levels().front().LevelNumber(), 10);
    EXPECT_EQ(map.Episodes()[5]->Position().x, 50.0f);
    EXPECT_EQ(camera.MaxBounds().x, 60.0f - 10.0f - 3.0f);
}

TEST_F(MapControllerTest, AFreshProfileUnlocksMarkerZeroOnlyWithTheAvatarOnIt) {
    // The stored -1 of a fresh record is treated as level 0, so marker 0 is active and not locked.
    Open(-1, 0);
    std::vector<LevelLook> expected(10, LevelLook::Locked);
    expected[0] = LevelLook::Active;
    expected[4] = LevelLook::LockedHard;
    expected[9] = LevelLook::LockedHard;
    EXPECT_EQ(Looks(), expected);
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{0});
    EXPECT_EQ(map.AvatarLevel(), map.Level(0));
    // The first episode lies open at once, without the animation that would spawn another episode.
    const auto& first = *map.Episodes()[0];
    EXPECT_TRUE(first.IsUnlocked());
    for (const auto& cloud : first.Clouds()) {
        EXPECT_FALSE(cloud.visible);
    }
    EXPECT_FALSE(map.Episodes()[1]->IsUnlocked());
    // The second template does not set cloudCount, so this is the default; the first template asks
    // for 3.
    EXPECT_EQ(map.Episodes()[1]->Clouds().size(), 4U);
    for (const auto& cloud : map.Episodes()[1]->Clouds()) {
        EXPECT_TRUE(cloud.visible);
        EXPECT_EQ(cloud.alpha, 1.0f);
    }
    EXPECT_EQ(map.EpisodeCount(), 3);
    // Marker 0 lies left of the lowest camera position: the camera stops there.
    EXPECT_EQ(camera.Position(), (Vector2{3.0f, 1.0f}));
    EXPECT_FALSE(camera.IsAnimating());
}

TEST_F(MapControllerTest, AReturningPlayerSeesTheLevelsBeforeTheFrontierCompleted) {
    Open(5, 1);
    // The frontier at 5 splits the row: everything before it is completed, everything after it
    // locked. The hard levels 4 and 9 keep a look of their own on either side.
    EXPECT_EQ(Looks(), (std::vector<LevelLook>{LevelLook::CompletedCommon, LevelLook::CompletedCommon,
                                               LevelLook::CompletedCommon, LevelLook::CompletedCommon,
                                               LevelLook::CompletedHard, LevelLook::Active, LevelLook::Locked,
                                               LevelLook::Locked, LevelLook::Locked, LevelLook::LockedHard}));
    EXPECT_TRUE(map.Episodes()[0]->IsUnlocked());
    EXPECT_TRUE(map.Episodes()[1]->IsUnlocked());
    EXPECT_FALSE(map.Episodes()[2]->IsUnlocked());
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{5});
    // Marker 5 is at 10 + 1.5 * 9 * 5/16, about 14.2. That is inside the bounds of 3 to 17, so the
    // camera can centre on it.
    EXPECT_NEAR(camera.Position().x, map.Level(5)->Position().x, EPS);
    EXPECT_EQ(camera.Position().y, 1.0f);
}

TEST_F(MapControllerTest, WinningTheFrontierMovesItOnVisibly) {
    Open(1, 0);
    PlayAndWin(1);
    EXPECT_EQ(map.Level(1)->Look(), LevelLook::CompletedCommon);
    EXPECT_EQ(map.Level(2)->Look(), LevelLook::Active);
    EXPECT_EQ(map.Level(3)->Look(), LevelLook::Locked);
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{2});
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 2);
    EXPECT_EQ(map.EpisodeCount(), 3) << "the new frontier is in an open episode";
    // The camera glides to the completed marker.
    ASSERT_TRUE(camera.IsAnimating());
    // The two updates add up to the glide time of 0.6. The target is the marker just completed at
    // 6.75, not the new frontier at 11.25.
    camera.Update(0.3f);
    EXPECT_GT(camera.Position().x, 3.0f);
    camera.Update(0.3f);
    EXPECT_NEAR(camera.Position().x, 6.75f, EPS);
}

TEST_F(MapControllerTest, AHeldCompletionIsSavedAtOnceAndShownWhenThePlayerIsBack) {
    Open(2, 0);
    // While completions are held, the level controller goes on saving progress but the map keeps
    // its old state, so the two differ until ShowHeldCompletions catches the map up.
    map.HoldCompletions(true);
    const Vector2 at = camera.Position();
    // Level 2 closes episode 0, so showing this win later also has to open episode 1 and spawn
    // another episode.
    PlayAndWin(2);
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 3) << "the progress is saved whatever the map shows";
    EXPECT_TRUE(map.HasHeldCompletions());
    EXPECT_EQ(map.Level(2)->Look(), LevelLook::Active) << "nothing moves under the match";
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{2});
    EXPECT_FALSE(camera.IsAnimating());
    EXPECT_EQ(camera.Position(), at);
    EXPECT_FALSE(map.Episodes()[1]->IsUnlocked());

    map.ShowHeldCompletions();
    EXPECT_FALSE(map.HasHeldCompletions());
    EXPECT_EQ(map.Level(2)->Look(), LevelLook::CompletedCommon);
    EXPECT_EQ(map.Level(3)->Look(), LevelLook::Active);
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{3});
    EXPECT_TRUE(camera.IsAnimating()) << "the camera glides while the player watches";
    EXPECT_TRUE(map.Episodes()[1]->IsUnlocked());
    EXPECT_EQ(map.EpisodeCount(), 4) << "the lifted clouds spawn one more episode";
    map.ShowHeldCompletions();
    EXPECT_EQ(map.EpisodeCount(), 4) << "shown once";
}

TEST_F(MapControllerTest, ReplayingAnOlderLevelChangesNothingOnTheMap) {
    Open(5, 1);
    const auto looks = Looks();
    const Vector2 at = camera.Position();
    // Level 2 is the last of episode 0, yet nothing unlocks or spawns, because the frontier at 5
    // is already past it.
    PlayAndWin(2);
    EXPECT_EQ(Looks(), looks);
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{5});
    EXPECT_FALSE(camera.IsAnimating());
    EXPECT_EQ(camera.Position(), at);
    EXPECT_EQ(map.EpisodeCount(), 3);
}

TEST_F(MapControllerTest, TheLastLevelOfAnEpisodeLiftsTheNextEpisodesCloudsAndSpawnsOneMore) {
    Open(2, 0);
    PlayAndWin(2);
    EXPECT_EQ(map.Level(3)->Look(), LevelLook::Active);
    const auto& second = *map.Episodes()[1];
    EXPECT_TRUE(second.IsUnlocked());
    // One more episode at the end of the map, from the next template in the cycle, numbered on.
    ASSERT_EQ(map.EpisodeCount(), 4);
    EXPECT_EQ(map.Episodes()[3]->Position().x, 30.0f);
    EXPECT_EQ(map.Episodes()[3]->Levels().front().LevelNumber(), 10);
    // Markers spawned later get their look without another call to SetupMarkers.
    EXPECT_EQ(map.Level(10)->Look(), LevelLook::Locked);
    EXPECT_EQ(camera.MaxBounds().x, 40.0f - 10.0f - 3.0f);
    // The clouds fade out over half a second and are hidden when they are gone.
    map.Update(0.25f);
    // Half of the half second has passed, so the clouds are at half alpha and still count as
    // visible.
    for (const auto& cloud : second.Clouds()) {
        EXPECT_NEAR(cloud.alpha, 0.5f, EPS);
        EXPECT_TRUE(cloud.visible);
    }
    map.Update(0.25f);
    for (const auto& cloud : second.Clouds()) {
        EXPECT_FALSE(cloud.visible);
    }
    EXPECT_TRUE(map.Episodes()[2]->Clouds().front().visible) << "the episode after stays covered";
    // The map handed its episodes to the level controller: the first level of the new episode is
    // saved as the furthest episode.
    PlayAndWin(3);
    // The win on level 2 left the furthest episode at 0, since that level still belongs to episode
    // 0. Level 3 is the first one completed in episode 1.
    EXPECT_EQ(levels.LastEpisodeNum(), 1);
    EXPECT_EQ(profile->Data().PlayerProgress.LastEpisodeId(), 1);
    EXPECT_EQ(map.EpisodeCount(), 4) << "an open episode spawns nothing more";
}

TEST_F(MapControllerTest, AFrontierBeyondTheMapPutsTheAvatarOnTheLastMarker) {
    Open(500, 0);
    // With the furthest episode at 0 the map has just three episodes and ten markers, all of them
    // before level 500. The avatar falls back to marker 9, which therefore looks completed and
    // still carries it.
    EXPECT_EQ(AvatarLevels(), std::vector<std::int32_t>{9});
    EXPECT_EQ(map.Level(9)->Look(), LevelLook::CompletedHard);
    // Marker 9 is at x = 26, beyond the highest camera position, so the camera stops at 17.
    EXPECT_EQ(camera.Position(), (Vector2{17.0f, 1.0f}));
}

TEST_F(MapControllerTest, TheLabelNamesTheEpisodeNearestToTheCamera) {
    Open(0, 0);
    EXPECT_EQ(map.EpisodeNumLabel(), "1");
    // Distance is measured to the episodes' starts at 0, 10 and 20, so the label changes halfway
    // between them: 14 is nearer to 10 and gives "2", 16 is nearer to 20 and gives "3".
    const struct {
        float x;
        const char* label;
    } cases[] = {{14.0f, "2"}, {16.0f, "3"}, {4.0f, "1"}};
    for (const auto& c : cases) {
        camera.MoveToInstant({c.x, 1.0f});
        // One frame passes so that the map can take in the new camera position before its label is
        // read.
        map.Update(1.0f / 60.0f);
        EXPECT_EQ(map.EpisodeNumLabel(), c.label) << c.x;
    }
}

} // namespace
} // namespace twinspot
