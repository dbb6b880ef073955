/*
 * Drives a MapView through whole engine frames and checks its markers, avatar, clouds and episode
 * labels as the player's progress moves. The fixture puts a real LevelController, energy and
 * profile over a fake match launcher, so a tap runs from the pointer queue through a frame to a
 * button and a signal, and a win runs from the launcher through the controller to the map. Open
 * writes the progress first, then initializes the controller, then builds the view. Markers appear
 * once configuration.DataLoaded is true and a frame has run, so a test sets the flag before Open
 * or steps again afterwards.
 */
#include "progression/map/MapView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "configs/RemoteConfigController.h"
#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/TempFolder.h"
#include "engine/anchors/AnchorSystem.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineFrame.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/WorldView.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/levels/FakeMatchLauncher.h"
#include "progression/levels/LevelController.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

// Two backdrops of 16.2 x 19.2 world units with a straight path across the middle third.
const std::string MANIFEST = R"({"episodes": [
  {"file": "episode_01.jpg", "width": 1620, "height": 1920,
   "path": [[0.0, 0.4], [0.33, 0.4], [0.66, 0.4], [1.0, 0.4]]},
  {"file": "episode_02.jpg", "width": 1620, "height": 1920,
   "path": [[0.0, 0.5], [0.33, 0.5], [0.66, 0.5], [1.0, 0.5]]}]})";

// The name is the part that matters: Look reads it back to tell which look a marker was given.
std::shared_ptr<Sprite> Named(const std::string& name) {
    return std::make_shared<Sprite>(nullptr, Rect{0.0f, 0.0f, 1.0f, 1.0f}, SpriteBorder{}, name);
}

// The map on a portrait reference screen over a real level controller (a fake match side, real energy
// and profile); the sprites are named after their look so that the checks can read what is shown.
class MapViewTest : public ::testing::Test {
protected:
    // The engine clock and the anchor system are reached through static calls, so what an earlier
    // test left there has to be cleared before this one starts.
    MapViewTest() {
        Time::Clock().Reset();
        AnchorSystem::Clear();
        bus->Declare<StartGamePlaySignal>();
        bus->Declare<PlayButtonPressSignal>();
        bus->Declare<ConnectionErrorSignal>();
        // The currencies attach to the profile's resources, the energy controller starts on top of
        // them, and the amount is set last so that 100 is what a test begins with.
        currencies.Initialize(profile->Data().PlayerResources);
        energy->Initialize();
        currencies.GetCurrency("Energy")->Set(100.0f);
        // Levels count from 0 across episodes: the first holds 0 to 3, the second 4 to 8. Winning
        // level 3 is therefore the step that crosses an episode border.
        configuration.EpisodesConfig.episodes = {{4}, {5}};
        configuration.LevelBalanceLibrary.repeatAfter = 0;
        configuration.LevelBalanceLibrary.levels.resize(10);
        // Level 6 is the third marker of the second episode (4 + 2) and the one expected to wear a
        // hard look in each progress case.
        configuration.LevelBalanceLibrary.levels[6].hardMode = true;
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
    }
    // The frame goes first because the map lives in its stage and was handed pointers to levels
    // and configuration. Disposing the controller earlier would pull it from under a live view.
    // After the reset, engine, world and view must not be touched.
    ~MapViewTest() override {
        frame.reset();
        levels.Dispose();
        AnchorSystem::Clear();
    }

    // Builds the map for a player whose frontier is lastLevel; the configuration is not loaded yet.
    void Open(std::int32_t lastLevel, std::int32_t lastEpisode) {
        // Progress must be in the profile before the controller initializes, so that controller
        // and map start from the same frontier.
        profile->Data().PlayerProgress.SetLastLevelId(lastLevel);
        profile->Data().PlayerProgress.SetLastEpisodeId(lastEpisode);
        levels.Initialize();
        Node* canvas = engine.GetStage().CreateRoot("MapCanvas");
        canvas->AddComponent<Canvas>();
        Node* layer = canvas->AddChild("Map");
        layer->SetStretch();
        layer->AddComponent<Image>();
        world = layer->AddComponent<WorldView>();
        Node* content = layer->AddChild("World");
        content->SetFixed({0.5f, 0.5f}, {});
        world->SetContent(content);
        MapLooks looks;
        // The order has to match the slots of looks.markers: a plain and a hard look each for
        // active, completed and locked. The loop below runs over the slots, so this array needs at
        // least as many entries.
        const char* names[] = {"active", "active_hard", "completed", "completed_hard", "locked", "locked_hard"};
        for (std::size_t i = 0; i < looks.markers.size(); ++i) {
            looks.markers[i] = Named(names[i]);
        }
        looks.avatar = Named("avatar");
        looks.clouds = {Named("cloud")};
        looks.backdrops = {Named("episode_01"), Named("episode_02")};
        view = layer->AddComponent<MapView>();
        // At 100 pixels to the unit, a backdrop 1620 pixels wide becomes 16.2 world units. The
        // view gets the addresses of levels and configuration and a callback that captures this
        // fixture, so all of them must outlive it.
        view->Configure(MANIFEST, 100.0f, MapSettings{}, looks, world, {&levels, &configuration},
                        [this](std::int32_t episode) { labels.push_back(episode); });
        // One frame lets the view start. If DataLoaded was already true, the markers exist when
        // Open returns, and tests ask for them straight away.
        Step();
    }

    // Sixty frames make a second, so Step(30) is half a second of animation.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            frame->Step(1.0 / 60.0);
        }
    }
    // Press and release land in separate frames, so the button sees a full click, and its handlers
    // have run by the time this returns.
    void Tap(Vector2 at) {
        engine.GetInput().QueuePointerDown(at);
        Step();
        engine.GetInput().QueuePointerUp(at);
        Step();
    }
    Vector2 ScreenCentre(const Node* node) const { return node->TransformPoint(node->GetRect().Center()); }

    // A missing marker reads as "none" here, while Tappable and Number dereference the marker at
    // once and may be asked only about levels that already have one.
    std::string Look(std::int32_t level) const {
        const Node* marker = view->MarkerNode(level);
        return marker == nullptr ? "none" : marker->GetComponent<Image>()->GetSprite()->Name();
    }
    bool Tappable(std::int32_t level) const { return view->MarkerNode(level)->GetComponent<Button>()->IsInteractable(); }
    std::string Number(std::int32_t level) const {
        return view->MarkerNode(level)->Find("Number")->GetComponent<Text>()->GetText();
    }

    // Members are built in this order and destroyed in reverse. The profile needs the folder's
    // path, the energy controller refers to currencies, profile and clock, the level controller
    // takes four of the objects above it, and engine refers into frame.
    test::TempFolder data;
    // A clock set by hand keeps real time from changing the energy during a test.
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    std::shared_ptr<PlayerProfile> profile = std::make_shared<PlayerProfile>(PlayerProfileSettings{data.Path(), "1"});
    CurrencyManager currencies{CreateGameCurrencies()};
    std::shared_ptr<EnergyController> energy =
        std::make_shared<EnergyController>(EnergySettings{}, currencies, *profile, utc);
    std::shared_ptr<test::FakeMatchLauncher> launcher = std::make_shared<test::FakeMatchLauncher>();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    LevelController levels{launcher, energy, profile, bus};
    RemoteConfigController configuration;
    std::unique_ptr<EngineFrame> frame = std::make_unique<EngineFrame>();
    EngineContext& engine = frame->Context();
    WorldView* world = nullptr;
    MapView* view = nullptr;
    std::vector<std::int32_t> labels;
};

TEST_F(MapViewTest, TheMapWaitsForTheConfigurationThenShowsEveryMarkerFromItsLevelCounts) {
    Open(0, 0);
    EXPECT_EQ(view->Controller(), nullptr) << "no level counts yet";
    EXPECT_EQ(view->MarkerNode(0), nullptr);
    // Nothing announces the change, so the view has to notice the flag by itself within the next
    // frame.
    configuration.DataLoaded = true;
    Step();
    ASSERT_NE(view->Controller(), nullptr);
    ASSERT_TRUE(view->MarkersReady());
    // Both templates (two episodes ahead of the player's furthest, the first): 4 + 5 markers.
    EXPECT_EQ(view->Controller()->EpisodeCount(), 2);
    EXPECT_EQ(view->Controller()->LevelCount(), 9);
    EXPECT_EQ(Number(0), "1") << "the level number plus 1";
    EXPECT_EQ(Number(8), "9");
    // Indexes start at 0 and everything shown starts at 1: index 8 is named "Level9", and the
    // label callback gets 1 for the first episode, a single time.
    EXPECT_EQ(view->MarkerNode(8)->Name(), "Level9");
    EXPECT_EQ(labels, std::vector<std::int32_t>{1});
}

// last is the frontier, counted from 0. looks needs nine entries, because the test indexes it
// without a bounds check.
struct ProgressCase {
    std::int32_t last;
    std::vector<std::string> looks; // levels 0 .. 8
};

class MapViewProgressTest : public MapViewTest, public ::testing::WithParamInterface<ProgressCase> {};

// Fresh, middle of an episode and the last level of one: completed, frontier and locked markers look
// different, a hard level has the hard looks, only the frontier takes a tap, and the avatar stands on it.
TEST_P(MapViewProgressTest, MarkersShowTheProgressAndTheAvatarStandsOnTheFrontier) {
    const ProgressCase& c = GetParam();
    configuration.DataLoaded = true;
    // The first episode has four levels, so frontier 3 still belongs to episode 0 and frontier 6
    // to episode 1.
    Open(c.last, c.last >= 4 ? 1 : 0);
    for (std::int32_t n = 0; n < 9; ++n) {
        EXPECT_EQ(Look(n), c.looks[static_cast<std::size_t>(n)]) << "level " << n;
        EXPECT_EQ(Tappable(n), n == c.last) << "level " << n;
    }
    const Node* frontier = view->MarkerNode(c.last);
    ASSERT_NE(view->Avatar(), nullptr);
    EXPECT_TRUE(view->Avatar()->ActiveInHierarchy());
    EXPECT_NEAR(ScreenCentre(view->Avatar()).x, ScreenCentre(frontier).x, 1.0f) << "the avatar on the frontier";
    // Screen y grows upwards, so the larger value is the higher position.
    EXPECT_GT(view->Avatar()->Position().y, ScreenCentre(frontier).y) << "above its marker";
    // The first episode's clouds are gone; the next one's still cover it unless the frontier is in it.
    const Node* second = frontier->Parent()->Parent()->Find("Episode2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Find("Cloud1")->ActiveSelf(), c.last < 4);
}

// Frontier 3 is the last level of the first episode, so the next one is still under clouds.
// Frontier 6 lies inside the second episode and is the hard level, which makes it the case for
// active_hard.
INSTANTIATE_TEST_SUITE_P(
    FreshMiddleAndBoundary, MapViewProgressTest,
    ::testing::Values(
        ProgressCase{0, {"active", "locked", "locked", "locked", "locked", "locked", "locked_hard", "locked", "locked"}},
        ProgressCase{3,
                     {"completed", "completed", "completed", "active", "locked", "locked", "locked_hard", "locked",
                      "locked"}},
        ProgressCase{6, {"completed", "completed", "completed", "completed", "completed", "completed", "active_hard", "locked", "locked"}}));

TEST_F(MapViewTest, TheFrontiersMarkerAsksForThePlayFlowAndOtherMarkersDoNothing) {
    int presses = 0;
    // The connection is kept in a variable so that the subscription lasts for the whole test.
    const Connection pressed = bus->Subscribe<PlayButtonPressSignal>([&presses](const PlayButtonPressSignal&) { ++presses; });
    configuration.DataLoaded = true;
    Open(1, 0);
    Tap(ScreenCentre(view->MarkerNode(2)));
    Tap(ScreenCentre(view->MarkerNode(0)));
    EXPECT_EQ(presses, 0) << "a locked or a completed marker starts nothing";
    // Tapped last, after the count was seen to be 0, so the single press can come from this marker
    // alone.
    Tap(ScreenCentre(view->MarkerNode(1)));
    EXPECT_EQ(presses, 1);
}

TEST_F(MapViewTest, AWinUnderAMatchShowsWhenTheMapIsBackAndTheCloudsLiftOverHalfASecond) {
    configuration.DataLoaded = true;
    Open(3, 0);
    const Vector2 avatarBefore = view->Avatar()->AnchoredPosition();
    // Taken while the cloud is still up. It stays readable later because a lifted cloud is
    // deactivated, not destroyed.
    Node* cloud = view->MarkerNode(4)->Parent()->Find("Cloud1");
    ASSERT_TRUE(cloud->ActiveSelf());

    // A match covers the map: the win is saved, the map waits.
    Node* match = engine.GetStage().CreateRoot("MatchCanvas");
    // The higher sorting order and the stretched image put this canvas over the whole map, which
    // is what makes the map hold its changes back.
    match->AddComponent<Canvas>()->SetSortingOrder(10);
    Node* screen = match->AddChild("Screen");
    screen->SetStretch();
    screen->AddComponent<Image>();
    ASSERT_TRUE(levels.OpenPlayView(3));
    launcher->Finish(true, 3);
    // Half a second would be enough for the clouds to lift, so an unchanged map here shows that it
    // is waiting and not merely slow.
    Step(30);
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 4);
    EXPECT_EQ(Look(3), "active");
    EXPECT_EQ(view->Avatar()->AnchoredPosition(), avatarBefore);
    EXPECT_EQ(view->Controller()->EpisodeCount(), 2);

    // Back on the map: the marker completes, the avatar glides on, the next episode's clouds fade.
    Node::Destroy(match);
    Step(2);
    EXPECT_EQ(Look(3), "completed");
    EXPECT_EQ(Look(4), "active");
    EXPECT_TRUE(Tappable(4));
    EXPECT_FALSE(Tappable(3));
    EXPECT_EQ(view->Controller()->EpisodeCount(), 3) << "the lifted clouds spawn one more episode";
    EXPECT_TRUE(world->Camera().IsAnimating()) << "the camera glides to the completed marker";
    EXPECT_NE(view->MarkerNode(view->Controller()->LevelCount() - 1), nullptr) << "with its markers";
    // With the two frames above this makes 14 frames, about 0.23 s, so a fade of half a second
    // must be strictly between its ends.
    Step(12);
    const float halfway = cloud->GetComponent<Image>()->Alpha();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    const Vector2 gliding = view->Avatar()->AnchoredPosition();
    EXPECT_NE(gliding, avatarBefore);
    // Now 44 frames, about 0.73 s, have passed since the match went away, which is past the end of
    // the fade.
    Step(30);
    EXPECT_FALSE(cloud->ActiveSelf()) << "hidden once faded, after half a second";
    EXPECT_GT(view->Avatar()->AnchoredPosition().x, gliding.x);
    EXPECT_NEAR(ScreenCentre(view->Avatar()).x, ScreenCentre(view->MarkerNode(4)).x, 1.0f) << "on the new frontier";
}

} // namespace
} // namespace twinspot
