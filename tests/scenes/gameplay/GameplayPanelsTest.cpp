/*
 * Exercises the panels of a gameplay screen made by GameplayScreenBuilder: settings, round stars,
 * the miss-click and block windows, miss indicators and trails, along with a shine effect and the
 * static helpers for prices and ranks. Panels are driven by bus signals, taps or direct calls,
 * then Seconds lets animations and timers run before nodes, texts and fired signals are read.
 * SetUp fills the container before the screen is built from it. Level loads the shared
 * GameplayManager with a number of rounds and has to run before a panel that shows them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "configs/RemoteConfigController.h"
#include "core/log/Log.h"
#include "core/text/ITextTarget.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/frame/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/tournament/LeaderboardPlayer.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "ui/gameplay/IAimPurchase.h"
#include "ui/gameplay/SettingsButtonsPanel.h"
#include "ui/gameplay/TournamentStatusIconView.h"
#include "ui/gameplay/UIShineEffectHandler.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/gameplay/UIMissClicksWindow.h"
#include "ui/gameplay/UIMissIndicatorLayer.h"
#include "ui/gameplay/UITrailEffect.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/gameplay/UiRoundInfo.h"
#include "ui/results/UIStar.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot {
namespace {

// Notes the price before answering, so refused purchases are listed as well and a test can count
// attempts.
class FakeAimPurchase final : public IAimPurchase {
public:
    bool BuyTip(float price) override {
        prices.push_back(price);
        return succeeds;
    }
    bool succeeds = true;
    std::vector<float> prices;
};

// The gameplay screen of a match record at a given level with a number of rounds, its words from this
// build's English table.
class GameplayPanelsTest : public test::ScreenFixture {
protected:
    // The order follows the dependencies: the language table, then the configuration and bots,
    // then the manager that is injected from the container, then the purchase and miss-click
    // services, and the screen at the end.
    void SetUp() override {
        ScreenFixture::SetUp();
        assets = std::shared_ptr<Addressables>(new Addressables(TWINSPOT_TEST_CONTENT, queue));
        localisation = std::make_shared<LocalisationManager>(std::make_shared<PlayerPrefs>(prefsFolder.Path()), assets, bus);
        localisation->Initialize();
        container.BindInstance<LocalisationManager>(localisation);
        engine->SetSceneContainer(&container);
        config = std::make_shared<RemoteConfigController>();
        // The two prices differ so that a test can tell which of the windows made a purchase.
        config->CommonConfig.priceMissClick = 12.5f;
        config->CommonConfig.priceNoTry = 40.0f;
        // One object under two types: code asking for the profile source gets this same
        // configuration.
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        container.BindInstance<BotConfiguration>(std::make_shared<BotConfiguration>(nullptr));
        manager = std::make_shared<GameplayManager>();
        container.BindInstance<GameplayManager>(manager);
        container.Inject(*manager);
        purchase = std::make_shared<FakeAimPurchase>();
        container.BindInstance<FakeAimPurchase, IAimPurchase>(purchase);
        missClicks = std::make_shared<MissClickManager>();
        container.BindInstance<MissClickManager>(missClicks);
        screen = GameplayScreenBuilder::Build(*canvas, nullptr, container);
    }
    // The manager is disposed while the base fixture's objects are still there.
    void TearDown() override {
        manager->Dispose();
        ScreenFixture::TearDown();
    }
    // Gives each round one picture and one point, the bare minimum. Reuse comes before Initialize
    // because tests call this several times on one manager. Number 0 is the tutorial.
    void Level(std::int32_t number, std::size_t rounds) {
        LevelData level;
        level.RoundsData.resize(rounds);
        for (auto& round : level.RoundsData) {
            round.Pictures.resize(1);
            round.PointCount = 1;
        }
        manager->Reuse();
        manager->Initialize(number, level);
    }
    // Finds the node anywhere under the screen's root and returns its centre in the coordinates
    // Tap expects. The name must exist, as the result is not checked for null.
    Vector2 CentreOf(const char* name) const {
        Node* node = screen.root->FindDeep(name);
        return node->TransformPoint(node->GetRect().Center());
    }

    test::TempFolder prefsFolder;
    MainThreadQueue queue;
    std::shared_ptr<Addressables> assets;
    std::shared_ptr<LocalisationManager> localisation;
    std::shared_ptr<RemoteConfigController> config;
    std::shared_ptr<GameplayManager> manager;
    std::shared_ptr<FakeAimPurchase> purchase;
    std::shared_ptr<MissClickManager> missClicks;
    GameplayScreenBuilder::Screen screen;
};

TEST_F(GameplayPanelsTest, TheSettingsPanelClosesOnATapOutsideAndItsExitIsInertInTheTutorial) {
    int exitRequests = 0;
    bus->Subscribe<OpenExitConfirmWindowSignal>([&](const OpenExitConfirmWindowSignal&) { ++exitRequests; }).Release();
    // Level 0 is the tutorial and 4 an ordinary level; the checks compare against level != 0 so
    // that one body covers both.
    for (const std::int32_t level : {0, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Level(level, 1);
        screen.gameplay->Show();
        Step();
        SettingsButtonsPanel& panel = *screen.settings;
        Image* exitImage = screen.root->FindDeep("ExitButton")->GetComponent<Image>();
        EXPECT_EQ(exitImage->GetColor() == Color::White(), level != 0) << "grey only in the tutorial";
        EXPECT_EQ(screen.root->FindDeep("ExitButton")->GetComponent<Button>()->IsInteractable(), level != 0)
            << "the tutorial's grey exit takes no taps";
        EXPECT_FALSE(screen.root->FindDeep("ExitButton")->ActiveSelf()) << "buttons start hidden";

        Tap(CentreOf("SettingsButton"));
        // Lets the opening animation finish before the state is read and the next tap is sent.
        Seconds(0.6f);
        ASSERT_TRUE(panel.IsOpened());
        EXPECT_TRUE(screen.root->FindDeep("ExitButton")->ActiveSelf());
        // A press on the panel's background (between its buttons) leaves it open.
        Node* background = screen.root->FindDeep("SettingsPanel")->Find("Background");
        const Rect bounds = background->WorldBounds();
        // Four units in from the corner is still on the background but clear of the buttons.
        Tap({bounds.x + 4.0f, bounds.y + 4.0f});
        Seconds(0.6f);
        EXPECT_TRUE(panel.IsOpened());

        // The counter runs on through both passes, so the check looks at the difference.
        const int before = exitRequests;
        // Called directly, past the button that takes no taps in the tutorial, so the handler
        // itself has to refuse.
        panel.OnExitClick();
        EXPECT_EQ(exitRequests - before, level == 0 ? 0 : 1);
        Seconds(0.6f);
        // On an ordinary level the exit has closed the panel already, so only the tutorial needs
        // the tap outside.
        if (level == 0) {
            EXPECT_TRUE(panel.IsOpened()) << "the tutorial's exit does nothing";
            // A press anywhere else closes it.
            Tap({540.0f, 900.0f});
            Seconds(0.6f);
        }
        EXPECT_FALSE(panel.IsOpened());
        EXPECT_FALSE(screen.root->FindDeep("ExitButton")->ActiveSelf());
        // Ends the pass by giving up the match and accepting clicks again, so that the next level
        // starts with working taps.
        bus->Fire(ExitAndLoseGameSignal{});
        bus->Fire(IgnoreClicksSignal{false});
    }
}

TEST_F(GameplayPanelsTest, TheRoundIndicatorPicksTheRowOfTheLevelsRounds) {
    for (const std::size_t rounds : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(std::to_string(rounds) + " rounds");
        Level(3, rounds);
        // Capturing starts before Initialize, which is where the message about too many rounds is
        // logged.
        ScopedLogCapture log;
        screen.roundInfo->Initialize();
        const auto& stars = screen.roundInfo->CurrentStars();
        // Rows exist for one to three rounds. With four, no row is chosen, the list is empty and
        // the loop below expects all three rows to be off.
        if (rounds > 3) {
            EXPECT_TRUE(stars.empty());
            EXPECT_TRUE(log.Contains("Rounds in current level 4"));
        } else {
            ASSERT_EQ(stars.size(), rounds);
            for (const auto& star : stars) {
                // A star has two child states: in the chosen row the inactive one shows at first,
                // in the other rows neither does.
                EXPECT_TRUE(star->NotActiveState()->ActiveSelf());
                EXPECT_FALSE(star->ActiveState()->ActiveSelf());
            }
        }
        // Every star of the other rows is off.
        Node* info = screen.root->FindDeep("RoundInfo");
        for (std::size_t row = 1; row <= 3; ++row) {
            if (row == rounds) {
                continue;
            }
            Node* rowNode = info->Find("Stars" + std::to_string(row));
            for (std::size_t s = 0; s < rowNode->ChildCount(); ++s) {
                auto* star = rowNode->Child(s)->GetComponent<UIStar>();
                EXPECT_FALSE(star->ActiveState()->ActiveSelf());
                EXPECT_FALSE(star->NotActiveState()->ActiveSelf());
            }
        }
        if (rounds == 3) {
            RoundData round;
            // The signal counts rounds from 0 and the text from 1: index 1 of three rounds reads
            // "Round 2/3" and points at stars[1].
            bus->Fire(RoundSwitchedSignal{1, &round});
            EXPECT_EQ(screen.root->FindDeep("RoundText")->GetComponent<Text>()->GetText(), "Round 2/3");
            EXPECT_EQ(screen.roundInfo->StarPos(), stars[1]->StarTransform()->Position());
            // Lights the star of the current round alone; stars[0] stays dark, since no star was
            // awarded for the first round.
            screen.roundInfo->SetActiveStar();
            EXPECT_TRUE(stars[1]->ActiveState()->ActiveSelf());
            EXPECT_FALSE(stars[0]->ActiveState()->ActiveSelf());
        }
        // The same panel is initialized again in the next pass, so this one has to be undone
        // first.
        screen.roundInfo->Dispose();
    }
}

TEST_F(GameplayPanelsTest, TheMissClickWindowCountsDownSellsAnAimAndLiftsABlock) {
    std::vector<bool> ignores;
    int exits = 0;
    bus->Subscribe<IgnoreClicksSignal>([&](const IgnoreClicksSignal& s) { ignores.push_back(s.IgnoreClicks); }).Release();
    bus->Subscribe<ExitAndLoseGameSignal>([&](const ExitAndLoseGameSignal&) { ++exits; }).Release();
    // Goes up on each opening and down on each closing, so 0 means that the signals balance.
    int windowsInFront = 0;
    bus->Subscribe<WindowOpenedSignal>([&](const WindowOpenedSignal&) { ++windowsInFront; }).Release();
    bus->Subscribe<WindowClosedSignal>([&](const WindowClosedSignal&) { --windowsInFront; }).Release();
    UIMissClicksWindow& window = *screen.missClicksWindow;
    window.Initialize();
    Node* missPanel = screen.root->FindDeep("MissClicksPanel");
    Text* countdown = missPanel->FindDeep("Countdown")->GetComponent<Text>();

    // A penalty: the panel opens with the pauses left before a block and the prices; a second request
    // while it is still appearing changes nothing; the countdown follows the timer and closes it at the end.
    Text* penaltiesLeft = missPanel->FindDeep("PenaltiesLeft")->GetComponent<Text>();
    auto penalty = timers->AddTimer(3.0f, true, {}, {});
    bus->Fire(OpenMissClickWindowSignal{penalty, 2});
    // If this request were taken, the text would show 1 - 1 = 0 pauses; the 1 expected below comes
    // from the first request, 2 - 1.
    bus->Fire(OpenMissClickWindowSignal{penalty, 1});
    EXPECT_TRUE(window.MissClickIsOpened());
    EXPECT_EQ(penaltiesLeft->GetText(), "Pauses left before a block: 1");
    EXPECT_EQ(missPanel->FindDeep("Price")->GetComponent<Text>()->GetText(), "12.5");
    EXPECT_EQ(ignores, (std::vector<bool>{true}));
    EXPECT_EQ(windowsInFront, 1);
    Seconds(1.0f);
    bus->Fire(OpenMissClickWindowSignal{penalty, 1}); // open already: nothing new either
    EXPECT_EQ(windowsInFront, 1);
    Seconds(0.5f);
    // After 1.5 s of a 3 s timer 1.5 s remain, and the countdown drops the fraction.
    EXPECT_EQ(countdown->GetText(), "00:01");
    // Brings the total to 3.5 s, past the timer's end, so the window must have closed by itself
    // and clicks must count again.
    Seconds(2.0f);
    EXPECT_FALSE(window.MissClickIsOpened());
    EXPECT_EQ(countdown->GetText(), "00:00");
    EXPECT_EQ(ignores, (std::vector<bool>{true, false}));
    EXPECT_EQ(windowsInFront, 0) << "nothing left standing in front of the match";

    // The last pause before a block says none is left. A purchase that fails (the coin shop opens) keeps
    // the penalty running and the window open; buying the aim ends it at once.
    auto last = timers->AddTimer(6.0f, true, {}, {});
    bus->Fire(OpenMissClickWindowSignal{last, 1});
    ASSERT_TRUE(window.MissClickIsOpened());
    EXPECT_EQ(penaltiesLeft->GetText(), "Pauses left before a block: 0");
    Seconds(0.5f);
    // The refusal comes first on the same open window, so the later success shows that a failed
    // attempt leaves it usable.
    purchase->succeeds = false;
    window.AimMissClick();
    EXPECT_TRUE(window.MissClickIsOpened());
    EXPECT_FALSE(last->IsDisposed()) << "a failed purchase lifts no penalty";
    purchase->succeeds = true;
    window.AimMissClick();
    // Both attempts asked for the same price, the refused one included.
    EXPECT_EQ(purchase->prices, (std::vector<float>{12.5f, 12.5f}));
    EXPECT_FALSE(window.MissClickIsOpened());
    // Far less than the timer's 6 s has passed, so it was the purchase that ended the penalty.
    EXPECT_TRUE(last->IsDisposed());

    // A block ends only with a purchase; a failed one keeps the block and the window.
    Seconds(0.5f);
    // The block is set by hand here; the window only has to lift it after a purchase.
    missClicks->SetGamePlayBlocked(true);
    purchase->succeeds = false;
    bus->Fire(OpenNoTriesWindowSignal{});
    Seconds(0.5f);
    window.AimNoTryClick();
    EXPECT_TRUE(window.NoTriesIsOpened());
    EXPECT_TRUE(missClicks->GamePlayBlocked());
    purchase->succeeds = true;
    window.AimNoTryClick();
    EXPECT_FALSE(window.NoTriesIsOpened());
    EXPECT_FALSE(missClicks->GamePlayBlocked());
    // The block has its own price, so the last entry is 40 and not the 12.5 of a pause.
    EXPECT_EQ(purchase->prices.back(), 40.0f);
    Seconds(0.5f);

    // Giving up asks first: going back shows the block again and gives nothing up; confirming closes the
    // window and then gives the match up. An aim used elsewhere closes the window too.
    Node* noTriesPanel = screen.root->FindDeep("NoTriesPanel");
    Node* giveUpPanel = screen.root->FindDeep("GiveUpPanel");
    bus->Fire(OpenNoTriesWindowSignal{});
    Seconds(0.5f);
    window.ConfirmGiveUpClick(); // no confirmation showing: nothing
    // Closing does not end the block. It swaps the window for the confirmation, so one panel is
    // active and the other is not.
    window.CloseNoTriesClick();
    Seconds(0.5f);
    EXPECT_TRUE(window.GiveUpIsOpened());
    EXPECT_TRUE(giveUpPanel->ActiveSelf());
    EXPECT_FALSE(noTriesPanel->ActiveSelf());
    window.CancelGiveUpClick();
    Seconds(0.5f);
    EXPECT_FALSE(window.GiveUpIsOpened());
    EXPECT_TRUE(noTriesPanel->ActiveSelf());
    EXPECT_FALSE(giveUpPanel->ActiveSelf());
    EXPECT_EQ(exits, 0);
    window.CloseNoTriesClick();
    Seconds(0.5f);
    window.ConfirmGiveUpClick();
    // Nothing is fired at the click itself: the exit signal waits for the closing animation and
    // arrives within the next half second.
    EXPECT_EQ(exits, 0);
    Seconds(0.5f);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(window.NoTriesIsOpened());
    EXPECT_FALSE(giveUpPanel->ActiveSelf());
    bus->Fire(OpenNoTriesWindowSignal{});
    Seconds(0.5f);
    // Closes the window without a click on it. The exit count checked below stays at 1, so this
    // way out does not give the match up.
    bus->Fire(UsedAimTipSignal{});
    EXPECT_FALSE(window.NoTriesIsOpened());
    Seconds(0.5f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(windowsInFront, 0);
    window.Dispose();
}

TEST_F(GameplayPanelsTest, MissIndicatorsAndTrailsPlayOutAndGoAway) {
    screen.gameplay->Show();
    // The indicator becomes a child of the layer at the given point, so the layer's child count
    // tells whether it is still alive.
    screen.indicators->ShowIndicator({300.0f, 700.0f});
    Node& layer = screen.indicators->GetNode();
    ASSERT_EQ(layer.ChildCount(), 1u);
    Node* indicator = layer.Child(0);
    EXPECT_NEAR(indicator->Position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(indicator->Position().y, 700.0f, 1e-3f);
    Step();
    Seconds(0.3f);
    EXPECT_NEAR(indicator->GetComponent<Image>()->Alpha(), 1.0f, 1e-3f) << "faded in and staying";
    // 1.1 s after it appeared the indicator has removed itself, so the pointer to it must not be
    // used from here on.
    Seconds(0.8f);
    EXPECT_EQ(layer.ChildCount(), 0u) << "faded out and destroyed";

    Node* sparkle = layer.AddChild("Sparkle");
    sparkle->SetFixed({0.0f, 0.0f}, {40.0f, 40.0f});
    sparkle->SetPosition(Vector3(100.0f, 100.0f, 0.0f));
    auto* trail = sparkle->AddComponent<UITrailEffect>();
    int arrived = 0;
    // The target, a delay of 0.2 s and a callback for the very end of the effect.
    trail->Setup({900.0f, 1500.0f}, 0.2f, [&] { ++arrived; });
    // 0.15 s is still inside the delay, so the sparkle has not left x = 100.
    Seconds(0.15f);
    EXPECT_NEAR(sparkle->Position().x, 100.0f, 1e-3f) << "waits its delay";
    // At 0.75 s in total the flight is over, but the callback waits for the shrinking that
    // follows.
    Seconds(0.6f);
    EXPECT_NEAR(sparkle->Position().x, 900.0f, 1e-3f);
    EXPECT_EQ(arrived, 0) << "still shrinking";
    // By 1.05 s the callback has run once and the trail has destroyed its node; sparkle and trail
    // are dangling now.
    Seconds(0.3f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(layer.ChildCount(), 0u);
}

TEST_F(GameplayPanelsTest, AShineRestsAtTheTopThenSweepsDownAgainAndAgain) {
    Node* image = canvas->AddChild("Shiny");
    image->SetFixed({0.5f, 0.5f}, {200.0f, 100.0f});
    Node* shine = image->AddChild("Shine");
    shine->SetStretch();
    auto* handler = image->AddComponent<UIShineEffectHandler>();
    handler->SetShine(shine);
    // With both delay values at 1 s the wait is exactly 1 s. The sweep takes 0.5 s more, so a full
    // cycle lasts 1.5 s.
    handler->SetTiming(1.0f, 1.0f, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(handler->Delay(), 1.0f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(handler->Offset(), 1.0f) << "waiting at the top";
    // Offset 1 places the shine one full image height, 100 units, above its resting place.
    EXPECT_FLOAT_EQ(shine->AnchoredPosition().y, 100.0f);
    Seconds(0.35f); // 0.25 s into the sweep
    // The sweep runs from 1 to -1, so its middle is 0. At 1.25 s the cycle is there, and the
    // tolerance absorbs whole frames.
    EXPECT_NEAR(handler->Offset(), 0.0f, 0.1f) << "half way down";
    Seconds(0.3f); // the next wait
    // 1.55 s is just past the first cycle, so the shine is back at the top and waiting again.
    EXPECT_FLOAT_EQ(handler->Offset(), 1.0f);
    Node::Destroy(image);
    Step();
}

// Trailing zeros and a bare decimal point are dropped, and rounding may carry into the whole part:
// 99.999 becomes "100", not "100.00".
TEST(UIMissClicksWindowPriceTest, PricesKeepAtMostTwoDecimals) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {5.0f, "5"},
        {2.5f, "2.5"},
        {2.567f, "2.57"},
        {10.05f, "10.05"},
        {99.999f, "100"},
        {-1.5f, "-1.5"},
    };
    for (const auto& [price, text] : cases) {
        EXPECT_EQ(UIMissClicksWindow::FormatPrice(price), text) << price;
    }
}

// Equal scores share a place and leave no gap after it: 50, 40, 40, 30 rank 1, 2, 2, 3. A player
// who is not on the board gets the number of distinct scores, here 3, and an empty board gives 1.
TEST(TournamentStatusIconViewTest, ThePlaceIsTheDenseRankOfTheOwnEntry) {
    // me is the index of the player's own entry; -1 matches no index, so nobody is marked.
    const auto board = [](std::vector<int> scores, int me) {
        std::vector<LeaderboardPlayer> players;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            LeaderboardPlayer player;
            player.Score = scores[i];
            player.IsMe = static_cast<int>(i) == me;
            players.push_back(player);
        }
        return players;
    };
    EXPECT_EQ(TournamentStatusIconView::DenseRank(board({50, 40, 40, 30}, 2)), 2);
    EXPECT_EQ(TournamentStatusIconView::DenseRank(board({50, 40, 40, 30}, 3)), 3);
    EXPECT_EQ(TournamentStatusIconView::DenseRank(board({30, 50, 40, 40}, 0)), 3) << "ordered by score first";
    EXPECT_EQ(TournamentStatusIconView::DenseRank(board({50, 40, 40, 30}, -1)), 3) << "not listed";
    EXPECT_EQ(TournamentStatusIconView::DenseRank(board({70}, -1)), 1);
    EXPECT_EQ(TournamentStatusIconView::DenseRank({}), 1);
}

} // namespace
} // namespace twinspot
