/*
 * Builds the gameplay screen with its boosters, overlay, result windows and curtains, plays short
 * scenes on them and saves a picture of each stage. StartPicture brings a one-picture match into
 * play and has to run before a scene; Seconds then moves the animations on and Shot draws the
 * current state into an offscreen target. The tests also check currencies, callbacks, orientations
 * and a few pixels, so they do more than produce images. The same scenes run with or without a
 * content folder, using real art or plain sprites.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/TempFolder.h"
#include "configs/RemoteConfigController.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/headless/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/pictures/DiffUtils.h"
#include "gameplay/signals/GameplaySignals.h"
#include "scenes/boosters/BoosterBarBuilder.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "scenes/results/OverlayBuilder.h"
#include "scenes/results/ResultWindowsBuilder.h"
#include "ui/boosters/AimVisual.h"
#include "ui/boosters/UICompassTip.h"
#include "ui/boosters/UIZoomTip.h"
#include "ui/boosters/UiAimTip.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/gameplay/UiRoundInfo.h"
#include "ui/results/MatchFailWindow.h"
#include "ui/results/MatchWinWindow.h"
#include "ui/results/UICompleteView.h"
#include "ui/results/UINotEnoughEnergy.h"
#include "ui/results/UiMiddleScreen.h"
#include "ui/results/WinRewardItem.h"
#include "ui/windows/WindowSignals.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

// The content folder with the game's art: this build's generated one unless TWINSPOT_CONTENT names another.
std::filesystem::path ContentRoot() {
    // A configured folder is returned as given, while the generated one counts only if its
    // sprites.json exists. An empty path tells SetUp and StartPicture to do without content.
    if (const char* configured = std::getenv("TWINSPOT_CONTENT")) {
        return configured;
    }
    const std::filesystem::path generated = TWINSPOT_TEST_CONTENT;
    return std::filesystem::exists(generated / "Sprites" / "sprites.json") ? generated : std::filesystem::path();
}

struct Rgba {
    int r, g, b, a;
};

// Here y counts up from the bottom while surface rows count down from the top: on a surface 960
// high, y = 700 is row 259. Rows are stepped by pitch because they may be padded. The surface must
// have four bytes per pixel in the order r, g, b, a, and x and y must lie inside it, as nothing is
// checked here.
Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    const int row = surface->h - 1 - y;
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The gameplay screen with its booster bar, the completion overlay over its pictures, the result windows
// and the curtains, built as the main scene builds them on a 540 x 960 window, with the content's art
// and a real picture when the content folder exists. Screenshots go to TWINSPOT_SCREENSHOTS when set.
class ResultScreensRenderTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine->GetScreen().SetSize(540, 960);
        bus->Declare<WindowOpenedSignal>();
        bus->Declare<WindowClosedSignal>();
        currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
        currencies->Initialize(profile.Data().PlayerResources);
        container.BindInstance<CurrencyManager>(currencies);
        // This price is below the 2000 coins that the energy window test sets.
        config->CommonConfig.energyRefillPrice = 1500;
        config->BoostOffers["aim"] = {BoostOffer{"aim", 1, 40.0f, 0, true}};
        // The 60 is the price in coins: using the compass with none in stock takes 500 coins down
        // to 440 in the booster test.
        config->BoostOffers["compass"] = {BoostOffer{"compass", 1, 60.0f, 0, true}};
        config->BoostOffers["zoom"] = {BoostOffer{"zoom", 1, 80.0f, 0, true}};
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        container.BindInstance<BotConfiguration>(std::make_shared<BotConfiguration>(nullptr));
        manager = std::make_shared<GameplayManager>();
        // The manager is injected only after the bus, currencies and configurations are bound, so
        // that they can be resolved from the container.
        container.Inject(*manager);
        container.BindInstance<GameplayManager>(manager);
        energy = std::make_shared<EnergyController>(EnergySettings{}, *currencies, profile, utc);
        container.BindInstance<EnergyController>(energy);

        const auto root = ContentRoot();
        // Without content both pointers stay null, and the builders below receive a null art.
        if (!root.empty()) {
            assets = std::make_unique<Addressables>(root, queue);
            art = std::make_unique<UiArt>(*assets);
        }
        // The screen comes first because the booster bar is built on its root and gameplay
        // component, and the completion overlay on its PictureArea node.
        screen = GameplayScreenBuilder::Build(*canvas, art.get(), container);
        boosters = BoosterBarBuilder::Build(*screen.root, *screen.gameplay, art.get(), container);
        Node* area = screen.root->Find("PictureArea");
        completeView = OverlayBuilder::BuildCompleteView(*area, art.get(), container);
        winWindow = ResultWindowsBuilder::BuildWinWindow(*canvas, art.get(), container);
        failWindow = ResultWindowsBuilder::BuildFailWindow(*canvas, art.get(), container);
        energyWindow = ResultWindowsBuilder::BuildNotEnoughEnergy(*canvas, art.get(), container);
        curtains = OverlayBuilder::BuildCurtains(*canvas, art.get(), container);
        shots = std::getenv("TWINSPOT_SCREENSHOTS") != nullptr ? std::filesystem::path(std::getenv("TWINSPOT_SCREENSHOTS"))
                                                               : folder.Path();
    }
    void TearDown() override {
        // The nodes go while the manager, currencies and bus they were built with are still alive.
        // The manager is disposed next, and the base fixture, which ends the timers and loop,
        // comes last.
        Node::Destroy(canvas);
        stage->FlushDestroyed();
        manager->Dispose();
        ScreenFixture::TearDown();
    }

    // A one-round, one-picture level of the given number on a content picture (or a plain one).
    void StartPicture(std::int32_t level) {
        // A parsed file replaces this whole picture, its Id included. The sprites are stored under
        // Diff_1, so a picture with another Id would get the grey solid from FakePictureSprites
        // instead.
        PictureData picture;
        picture.Id = "Diff_1";
        picture.Orientation = Orientation::Horizontal;
        const auto root = ContentRoot();
        if (!root.empty()) {
            std::ifstream in(root / "Pictures" / "Jsons" / "Diff_1.json");
            std::stringstream json;
            json << in.rdbuf();
            // If the file does not parse, the picture keeps its id and orientation but has no
            // points, and the round below gets a point count of 0.
            if (auto parsed = DiffUtils::Parse(json.str())) {
                picture = *parsed.picture;
            }
            const auto folderPath = root / "Pictures" / "Images" / "Diff_1";
            sprites->Set("Diff_1", Sprite::Load((folderPath / "Diff_1_1.jpg").string()),
                         Sprite::Load((folderPath / "Diff_1_2.jpg").string()));
        } else {
            sprites->Set("Diff_1", Sprite::Create(Texture::Solid(1280, 960, 0x5080B0FFu)),
                         Sprite::Create(Texture::Solid(1280, 960, 0x5080B0FFu)));
            picture.Points = {Point{{0.25f, 0.75f}, 0.1f, 0.1f, 0, Shape::Circle, 0.0f},
                              Point{{0.6f, 0.3f}, 0.12f, 0.08f, 1, Shape::Rectangle, 0.0f}};
        }
        LevelData level_;
        // The count is taken from the points themselves, so it fits whichever picture was loaded;
        // the plain one gives 2.
        level_.RoundsData.push_back(RoundData{{picture}, static_cast<std::int32_t>(picture.Points.size())});
        // Level and round are set before the round info and the signals, so that listeners find a
        // current round and picture. Play is announced only after another 108 frames.
        manager->Initialize(level, level_);
        manager->SetRound(0);
        Step();
        screen.roundInfo->Initialize();
        bus->Fire(GameStartedSignal{});
        manager->StartRound();
        manager->StartPicture();
        bus->Fire(UpdatePictureUiSignal{});
        Seconds(1.8f);
        bus->Fire(GamePlayStartedSignal{});
    }

    // Draws the nodes as they stand without advancing time, so two shots with no Seconds between
    // them show the same moment. A failed save fails the test but still returns the surface. That
    // surface belongs to the one shared target, so its pixels must be read before the next Shot
    // draws over them.
    SDL_Surface* Shot(const std::string& name) {
        frame->RebuildDrawList();
        target.Draw(frame->DrawList());
        std::string error;
        const auto path = shots / (name + ".png");
        EXPECT_TRUE(target.SavePng(path.string(), error)) << error;
        return target.Surface();
    }

    std::shared_ptr<CurrencyManager> currencies;
    std::shared_ptr<RemoteConfigController> config = std::make_shared<RemoteConfigController>();
    std::shared_ptr<GameplayManager> manager;
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-render-unused", "1"}};
    std::shared_ptr<EnergyController> energy;
    // Declared before assets, which is built on it, and assets before art for the same reason:
    // members are destroyed in reverse, so art goes first and the queue last.
    MainThreadQueue queue;
    std::unique_ptr<Addressables> assets;
    std::unique_ptr<UiArt> art;
    GameplayScreenBuilder::Screen screen;
    BoosterBarBuilder::Bar boosters;
    // These components live on nodes under the canvas, so the pointers here and below are valid
    // only until TearDown destroys it.
    UICompleteView* completeView = nullptr;
    MatchWinWindow* winWindow = nullptr;
    MatchFailWindow* failWindow = nullptr;
    UINotEnoughEnergy* energyWindow = nullptr;
    UiMiddleScreen* curtains = nullptr;
    test::TempFolder folder;
    std::filesystem::path shots;
    // Has the size SetUp gives the window, and the pixel positions read in the curtain test rely
    // on it. The test that resizes the window takes no shots.
    OffscreenTarget target{540, 960};
};

TEST_F(ResultScreensRenderTest, BoostersOnThePictures) {
    // The compass gets no stock on purpose, so that using it has to go through the coins.
    currencies->GetCurrency("Aim")->Set(2.0f);
    currencies->GetCurrency("Zoom")->Set(1.0f);
    currencies->GetCurrency("Soft")->Set(500.0f);
    StartPicture(3);
    Shot("boosters_idle");
    EXPECT_TRUE(boosters.aim->TryUseTip());
    EXPECT_FALSE(boosters.compass->TryUseTip()) << "bought with coins: the stock stays at zero";
    EXPECT_EQ(currencies->GetCurrency("Soft")->Amount(), 440.0f);
    for (Image* image : screen.gameplay->CurrentImages()) {
        std::vector<AimVisual*> aims;
        image->GetNode().GetComponentsInChildren(aims);
        EXPECT_EQ(aims.size(), 1u) << "an aim on each picture of the pair";
    }
    Seconds(0.3f);
    Shot("boosters_aim_compass");
    Seconds(1.0f);
    SDL_Surface* s = Shot("boosters_aim_compass_settled");
    EXPECT_NE(s, nullptr);
    EXPECT_TRUE(boosters.zoom->TryUseTip());
    Seconds(1.2f);
    Shot("boosters_zoomed");
    EXPECT_TRUE(boosters.zoom->IsUnderZoom());
    // Taps keep finding differences through the magnified, moved picture.
    boosters.zoom->Move({-60.0f, 40.0f});
    Image& first = *screen.gameplay->CurrentImages()[0];
    // The parent of the image is the frame it is seen through. The zoomed and moved image is
    // larger than that, so some differences may lie outside.
    const Rect bounds = first.GetNode().Parent()->WorldBounds();
    std::optional<Point> visible;
    Vector2 tap;
    // Takes the first open difference whose centre falls strictly inside the frame; tap keeps that
    // centre's position after the break.
    for (const Point& point : manager->Differences().ClosedPoints()) {
        tap = first.GetNode().TransformPoint(ImageElementMapping::GetRectSpaceCoordinateFromPixel(first, point.Center));
        if (tap.x > bounds.x && tap.x < bounds.XMax() && tap.y > bounds.y && tap.y < bounds.YMax()) {
            visible = point;
            break;
        }
    }
    ASSERT_TRUE(visible.has_value()) << "a difference shows inside the frame";
    const Point open = *visible;
    std::optional<std::int32_t> found;
    // The connection is held in a variable so that it listens until the test ends, and found is
    // declared earlier so that it outlives it.
    const Connection listening =
        bus->Subscribe<PlayerMatchFoundSignal>([&](const PlayerMatchFoundSignal& signal) { found = signal.point.Number; });
    // The way back from screen to picture must undo the mapping used above. Comparing numbers
    // shows that the tap hit this very difference and not a neighbour.
    const std::optional<PictureTap> mapped = screen.gameplay->MapToPicture(tap);
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(manager->Tap(*mapped), OverlapStatus::Found);
    EXPECT_EQ(found, open.Number);
}

TEST_F(ResultScreensRenderTest, BoostersLockedOnTheFirstLevels) {
    StartPicture(1);
    Shot("boosters_level1");
    EXPECT_FALSE(boosters.compass->TryUseTip());
    EXPECT_FALSE(boosters.zoom->TryUseTip());
}

TEST_F(ResultScreensRenderTest, CompletionOverlayAndStar) {
    StartPicture(1);
    // The overlay is told its orientation before Show, so the scene is horizontal whatever the
    // loaded picture says.
    bus->Fire(PictureOrientationSignal{Orientation::Horizontal});
    int shown = 0;
    completeView->Show([&] { ++shown; });
    Seconds(0.55f);
    Shot("complete_growing");
    Seconds(0.7f);
    Shot("complete_like");
    Seconds(0.4f);
    Shot("complete_star_flying");
    Seconds(2.0f);
    // The four waits add up to about 3.65 seconds, by which time the callback must have run
    // exactly once.
    EXPECT_EQ(shown, 1);
    Shot("complete_done");
}

TEST_F(ResultScreensRenderTest, WinWindowAndItsFlights) {
    // 120 coins and the 50 of the win, booked when the match was won; the flights pay nothing more.
    currencies->GetCurrency("Soft")->Set(170.0f);
    StartPicture(4);
    int done = 0;
    winWindow->Show(27, 50, 10, 27, [&] { ++done; });
    Seconds(0.4f);
    Shot("win_counting");
    Seconds(1.6f);
    Shot("win_tap_to_continue");
    // The tap comes about 2 seconds after Show. The flights then have just under 2 seconds to end
    // and run the callback.
    winWindow->OnTap();
    Seconds(0.35f);
    Shot("win_flying");
    Seconds(1.6f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(currencies->GetCurrency("Soft")->Amount(), 170.0f);
    Shot("win_paid");
}

// Rounds whose first pictures turn horizontal, vertical, horizontal: the overlay takes each round's
// orientation, in a portrait and in a landscape window.
TEST_F(ResultScreensRenderTest, TheOverlayTakesTheOrientationOfEachRoundsFirstPicture) {
    StartPicture(4);
    const PictureData base = manager->CurrentPicture();
    std::vector<RoundData> rounds;
    // The first pictures are vertical, horizontal, vertical and each second one is horizontal. The
    // picture switch therefore has to turn the overlay in rounds 0 and 2 and leave it as it is in
    // round 1.
    for (const Orientation orientation : {Orientation::Vertical, Orientation::Horizontal, Orientation::Vertical}) {
        PictureData first = base;
        first.Orientation = orientation;
        PictureData second = base;
        second.Orientation = Orientation::Horizontal;
        rounds.push_back(RoundData{{first, second}, static_cast<std::int32_t>(base.Points.size())});
    }
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine->GetScreen().SetSize(width, height);
        EXPECT_EQ(completeView->CurrentOrientation(), base.Orientation);
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            // The signals carry pointers into rounds, so the vector is complete before the first
            // one is fired and must not grow afterwards. The orientation is checked with no frame
            // in between, so it has to change while the signal is being handled.
            bus->Fire(RoundSwitchedSignal{static_cast<std::int32_t>(i), &rounds[i]});
            EXPECT_EQ(completeView->CurrentOrientation(), rounds[i].Pictures[0].Orientation) << "round " << i;
            bus->Fire(PictureSwitchedSignal{1, 2, &rounds[i].Pictures[1]});
            EXPECT_EQ(completeView->CurrentOrientation(), Orientation::Horizontal) << "round " << i << ", picture 2";
            Seconds(4.0f);
        }
        // Goes back to the manager's own round, which restores the orientation that the next
        // window size expects at its start. It also leaves the last round signal pointing at data
        // that outlives the local vector.
        bus->Fire(RoundSwitchedSignal{0, &manager->CurrentRound()});
        Seconds(4.0f);
    }
}

TEST_F(ResultScreensRenderTest, FailAndEnergyWindowsAndCurtains) {
    StartPicture(4);
    failWindow->Show(9, MatchLoss::Left, [] {});
    Seconds(1.0f);
    Shot("fail_window");
    failWindow->Hide();
    // Both amounts are in place before the energy controller is initialized and the window is
    // shown.
    currencies->GetCurrency("Energy")->Set(3.0f);
    currencies->GetCurrency("Soft")->Set(2000.0f);
    energy->Initialize();
    energyWindow->Show([] {});
    Seconds(0.2f);
    Shot("energy_window");
    energyWindow->Hide();
    // An empty callback is passed, as only the look matters here. The first shot is taken at 0.5
    // seconds, on the way, and the second at 1.1 seconds, when the curtains must be closed.
    curtains->Show({});
    Seconds(0.5f);
    Shot("curtains_closing");
    Seconds(0.6f);
    SDL_Surface* s = Shot("curtains_closed");
    // Closed, the curtains cover the screen: no pixel of the game shows through at the middle.
    const Rgba middle = PixelAt(s, 270, 480);
    // A second place, a quarter of the way across and above the middle. Only the sum of its
    // channels is compared, so it must differ from 146.
    const Rgba quarter = PixelAt(s, 135, 700);
    EXPECT_EQ(middle.a, 255);
    EXPECT_NE(quarter.r + quarter.g + quarter.b, 28 + 44 + 74) << "not the gameplay background";
}

} // namespace
} // namespace twinspot
