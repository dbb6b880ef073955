/*
 * Plays matches through the gameplay screen and saves what it draws as PNG files, with few
 * expectations on values. SetUp puts assets, localisation, config and a GameplayManager into the
 * container, then builds the screen from it. Load registers a picture's two images, MakeMatch
 * builds a level from such a picture, and PlayAndFind runs that level up to two player finds and
 * one bot find. The tests then open windows by signal, click or direct call, let time pass with
 * Seconds and call Shot. The first match is finished and disposed before the second starts on the
 * same manager.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "configs/RemoteConfigController.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/bots/Bot.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/opponents/OpponentsHoldersUi.h"
#include "engine/assets/Addressables.h"
#include "engine/headless/OffscreenTarget.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/pictures/DiffUtils.h"
#include "gameplay/signals/GameplaySignals.h"
#include "scenes/common/UiArt.h"
#include "engine/ui/Text.h"
#include "gameplay/match/PictureResult.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/gameplay/PicturePanelBuilder.h"
#include "scenes/gameplay/SceneArt.h"
#include "scenes/opponents/FindPlayersWindowBuilder.h"
#include "ui/gameplay/PicturePanel.h"
#include "ui/opponents/FindPlayersWindow.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/UIMissClicksWindow.h"
#include "ui/gameplay/UIGameplay.h"

namespace twinspot {
namespace {

// Renders the gameplay screen with the content folder's art and pictures into PNGs for a person to look
// at: this build's generated content unless TWINSPOT_CONTENT_DIR names another folder; the pictures go to
// TWINSPOT_SHOTS_DIR (default: a "shots" folder in the working directory).
class GameplayScreenRenderTest : public test::ScreenFixture {
protected:
    // The folder check comes before anything is created. ASSERT_TRUE returns from SetUp on
    // failure, so assets stays null, and TearDown reads that as "nothing was set up".
    void SetUp() override {
        const char* chosen = std::getenv("TWINSPOT_CONTENT_DIR");
        const std::filesystem::path content = chosen != nullptr ? chosen : TWINSPOT_TEST_CONTENT;
        ASSERT_TRUE(std::filesystem::is_directory(content)) << content << " is no content folder";
        ScreenFixture::SetUp();
        root = content;
        const char* shots = std::getenv("TWINSPOT_SHOTS_DIR");
        shotsDir = shots != nullptr ? shots : "shots";
        std::filesystem::create_directories(shotsDir);
        assets = std::shared_ptr<Addressables>(new Addressables(root, queue));
        art = std::make_unique<UiArt>(*assets);
        prefs = std::make_shared<PlayerPrefs>(shotsDir);
        localisation = std::make_shared<LocalisationManager>(prefs, assets, bus);
        localisation->Initialize();
        container.BindInstance<LocalisationManager>(localisation);
        engine->SetSceneContainer(&container);
        config = std::make_shared<RemoteConfigController>();
        config->CommonConfig.priceMissClick = 30.0f;
        config->CommonConfig.priceNoTry = 75.5f;
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        container.BindInstance<BotConfiguration>(std::make_shared<BotConfiguration>(nullptr));
        manager = std::make_shared<GameplayManager>();
        container.BindInstance<GameplayManager>(manager);
        // Injection waits until the config and the bot configuration are bound, and the screen is
        // built last, from a container that already holds the manager and the localisation.
        container.Inject(*manager);
        screen = GameplayScreenBuilder::Build(*canvas, art.get(), container);
    }
    // A null assets means SetUp stopped at the folder check, before the base fixture's SetUp ran,
    // so the base TearDown is skipped too. Otherwise the manager is disposed while the fixture
    // still stands, and the art goes last because the screen was built with a plain pointer to it.
    void TearDown() override {
        if (assets == nullptr) {
            return;
        }
        manager->Dispose();
        ScreenFixture::TearDown();
        art.reset();
    }

    // Builds the id from the number, so 3 reads Diff_3.json and the images Diff_3_1.jpg and
    // Diff_3_2.jpg. The sprites are registered under that id even when the JSON does not parse; in
    // that case the test is marked failed but goes on with an empty PictureData.
    PictureData Load(int number) {
        const std::string id = "Diff_" + std::to_string(number);
        std::ifstream file(root / "Pictures" / "Jsons" / (id + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        auto parsed = DiffUtils::Parse(text.str());
        EXPECT_TRUE(parsed) << parsed.error;
        const auto folder = root / "Pictures" / "Images" / id;
        sprites->Set(id, Sprite::Load((folder / (id + "_1.jpg")).string()), Sprite::Load((folder / (id + "_2.jpg")).string()));
        return parsed ? *parsed.picture : PictureData{};
    }

    // A picture of the orientation among the first pictures of the catalogue.
    PictureData LoadOf(Orientation orientation) {
        // Each picture tried stays registered in sprites, including those passed over. Two points
        // are the minimum because PlayAndFind taps two differences. If none of the eight fits, the
        // result is an empty PictureData.
        for (int n = 1; n <= 8; ++n) {
            PictureData picture = Load(n);
            if (picture.Orientation == orientation && picture.Points.size() >= 2) {
                return picture;
            }
        }
        return {};
    }

    // Draws at half the reference size, then restores the full size so that later screen positions
    // are in reference units again. A Step follows each resize so the scene takes up the new size,
    // which means that a shot also moves the scene on by two steps.
    void Shot(const std::string& name) {
        OffscreenTarget target(Screen::REFERENCE_WIDTH / 2, Screen::REFERENCE_HEIGHT / 2);
        engine->GetScreen().SetSize(Screen::REFERENCE_WIDTH / 2, Screen::REFERENCE_HEIGHT / 2);
        Step();
        frame->RebuildDrawList();
        target.Draw(frame->DrawList());
        std::string error;
        EXPECT_TRUE(target.SavePng((shotsDir / name).string(), error)) << error;
        engine->GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Step();
    }

    // A level of three rounds of the picture against two bots with portraits.
    void MakeMatch(const PictureData& picture) {
        // The balance and the level are filled side by side with the same point count, so both
        // describe the same three rounds.
        LevelBalanceInfo balance;
        LevelData level;
        for (int r = 0; r < 3; ++r) {
            balance.rounds.push_back(RoundInfo{1, static_cast<std::int32_t>(picture.Points.size()), 120});
            RoundData round;
            round.Pictures = {picture};
            round.PointCount = static_cast<std::int32_t>(picture.Points.size());
            level.RoundsData.push_back(round);
        }
        // The same balance stands at index 0 and index 1, so the level number 1 used below has an
        // entry.
        config->LevelBalanceLibrary.levels = {balance, balance};
        // Reuse comes before Initialize because the manager may have been disposed after an
        // earlier match in the same test.
        manager->Reuse();
        manager->Initialize(1, level);
        PvpSystem& pvp = *manager->GetPvpSystem();
        pvp.FindOpponents(1);
        // Portraits go up in steps of two: avatar_03.png, avatar_05.png, avatar_07.png and so on.
        // The fixed "0" in the file name suits one-digit numbers.
        int portrait = 3;
        for (Opponent* opponent : pvp.Opponents()) {
            opponent->SetAvatar(Sprite::Load((root / "Avatars" / ("avatar_0" + std::to_string(portrait) + ".png")).string()));
            portrait += 2;
        }
        pvp.GetPlayer()->SetName("You");
        // at() throws when the index is out of range, so these names need FindOpponents to have
        // supplied at least three bots.
        pvp.Bots().at(0)->SetName("Marta");
        pvp.Bots().at(1)->SetName("Oleg_77");
        pvp.Bots().at(2)->SetName("sunny.day");
    }

    // The match's second round plays the picture; the player taps its first two differences, a bot finds one.
    void PlayAndFind(const PictureData& picture) {
        MakeMatch(picture);
        PvpSystem& pvp = *manager->GetPvpSystem();
        // Rounds count from 0, so 1 is the second of the three. The game-started signal and the
        // opponents' holders come before StartRound and StartPicture, and the UI update comes once
        // the picture has started.
        manager->SetRound(1);
        bus->Fire(GameStartedSignal{});
        screen.opponents->InitializationPlayers(pvp.Opponents());
        manager->StartRound();
        manager->StartPicture();
        bus->Fire(UpdatePictureUiSignal{});
        // The round has one picture, so the opening carousel has its 1.5 s wait and no step to a
        // further picture; 1.8 s outlasts it.
        Seconds(1.8f);
        const auto images = screen.gameplay->CurrentImages();
        for (std::size_t i = 0; i < 2; ++i) {
            // The front point is read again in each pass, because the second tap has to hit a
            // difference that is still closed after the first find. Its centre is in image pixels;
            // it goes to element-local, then to the screen, and MapToPicture brings it back as a
            // real tap would.
            const Point point = manager->Differences().ClosedPoints().front();
            const Vector2 at = images[0]->GetNode().TransformPoint(
                ImageElementMapping::GetRectSpaceCoordinateFromPixel(*images[0], point.Center));
            const std::optional<PictureTap> tap = screen.gameplay->MapToPicture(at);
            // A failed ASSERT here leaves PlayAndFind, not the test that called it.
            ASSERT_TRUE(tap.has_value());
            EXPECT_EQ(manager->Tap(*tap), OverlapStatus::Found);
        }
        Bot& rival = *pvp.Bots().at(1);
        DifferencesData botFind;
        botFind.opponent = &rival;
        botFind.name = rival.Name();
        // Ids count from 0, so the bot reports the last difference: id 4 in a round of 5.
        botFind.currentId = manager->CurrentRound().PointCount - 1;
        manager->RecordFind(botFind);
        Seconds(1.2f);
    }

    std::filesystem::path root;
    std::filesystem::path shotsDir;
    // Declared before assets, which is built on it, so it is destroyed after them.
    MainThreadQueue queue;
    std::shared_ptr<Addressables> assets;
    std::unique_ptr<UiArt> art;
    std::shared_ptr<PlayerPrefs> prefs;
    std::shared_ptr<LocalisationManager> localisation;
    std::shared_ptr<RemoteConfigController> config;
    std::shared_ptr<GameplayManager> manager;
    GameplayScreenBuilder::Screen screen;
};

TEST_F(GameplayScreenRenderTest, HorizontalAndVerticalPicturesWithMarkersAndWindows) {
    PlayAndFind(LoadOf(Orientation::Horizontal));
    Shot("gameplay_horizontal.png");
    screen.root->FindDeep("SettingsButton")->GetComponent<Button>()->Click();
    Seconds(0.8f);
    Shot("gameplay_settings_open.png");
    bus->Fire(OpenExitConfirmWindowSignal{});
    Seconds(0.5f);
    Shot("gameplay_exit_window.png");
    // The first match is closed completely, by signal and then Dispose, so PlayAndFind can reuse
    // the manager for the vertical picture.
    bus->Fire(GameFinishedSignal{});
    manager->Dispose();
    Seconds(0.5f);

    PlayAndFind(LoadOf(Orientation::Vertical));
    Shot("gameplay_vertical.png");
    // The penalty timer runs 3 s. The window is shot after 1.2 s, and the further 2.5 s bring the
    // total to 3.7 s, so the penalty is over before the next window opens.
    std::shared_ptr<ITimer> penalty = timers->AddTimer(3.0f, true, {}, {});
    bus->Fire(OpenMissClickWindowSignal{penalty, 1});
    Seconds(1.2f);
    Shot("gameplay_missclick_window.png");
    Seconds(2.5f);
    bus->Fire(OpenNoTriesWindowSignal{});
    Seconds(0.5f);
    Shot("gameplay_no_tries_window.png");
    screen.missClicksWindow->CloseNoTriesClick();
    Seconds(0.5f);
    Shot("gameplay_give_up_window.png");
    bus->Fire(GameFinishedSignal{});
    Seconds(0.5f);
}

TEST_F(GameplayScreenRenderTest, FindPlayersWindowAndResultPicturePanel) {
    const PictureData horizontal = LoadOf(Orientation::Horizontal);
    const PictureData vertical = LoadOf(Orientation::Vertical);
    MakeMatch(horizontal);
    PvpSystem& pvp = *manager->GetPvpSystem();
    FindPlayersWindow* window = FindPlayersWindowBuilder::Build(*canvas, art.get(), container);
    window->Show(0, 3, 1, static_cast<std::int32_t>(horizontal.Points.size()), pvp.Opponents(), {});
    Seconds(2.0f);
    Shot("find_players_searching.png");
    // Polls in steps of 0.1 s until three opponents are listed. The IsShown check ends the loop if
    // the window closes before that, which would otherwise leave it spinning forever.
    while (window->Items().size() < 3 && window->IsShown()) {
        Seconds(0.1f);
    }
    Seconds(0.4f);
    Shot("find_players_found.png");
    Seconds(2.0f);
    // The removal comes before the second Show, so the window is handed the list as it stands
    // afterwards and can tell who has gone.
    pvp.RemoveRoundPlayer();
    window->Show(1, 3, 1, static_cast<std::int32_t>(horizontal.Points.size()), pvp.Opponents(), {});
    Seconds(1.25f);
    Shot("find_players_elimination.png");
    // Has to be an ASSERT, since the next statement dereferences the optional.
    ASSERT_TRUE(window->RemovedOpponent().has_value());
    EXPECT_EQ(window->GetNode().FindDeep("KnockedOut")->GetComponent<Text>()->GetText(),
              window->RemovedOpponent()->name + " is out");
    window->Hide();

    // The result panel for a last round of one horizontal and two vertical pictures, one unfinished.
    Node* resultScreen = SceneKit::Stretch(*canvas, "ResultScreen");
    SceneKit::Fill(*resultScreen, SceneArt::BACKGROUND);
    PicturePanel* panel = PicturePanelBuilder::Build(*resultScreen, container, SceneArt::Get(art.get(), "icon_lock"),
                                                     SceneArt::Get(art.get(), "icon_lock"));
    LevelData level;
    level.RoundsData.push_back({{horizontal, vertical, vertical}, 5});
    panel->OnLevelInitialized(4, level);
    std::vector<PictureResult> results(3);
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Each result points into level, so level must stay alive and its picture list unchanged
        // while the results are in use.
        results[i].PictureData = &level.RoundsData[0].Pictures[i];
        // The first two pictures get three found points each, the third gets three that are not
        // found.
        results[i].DifferencePoints.assign(3, DifferencePoint{i != 2});
    }
    panel->FillByImages(results);
    Shot("result_picture_panel.png");
}

} // namespace
} // namespace twinspot
