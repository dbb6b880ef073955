/*
 * Drives the heads-up view through its buttons, signals and frames, and checks what it shows and
 * starts. The fixture wires the view to real level, energy, currency and advertisement objects,
 * with a fake match launcher and a switchable network state at the edges. A press on play runs
 * through the connection check and the icon's flight to a match start, or ends in a connection
 * error or the energy window, both of which can retry the play. Button visibility depends on who
 * listens on the bus, so tests subscribe first and then enter the map or show the view again. A
 * separate test at the end covers the rank shown on the tournament icon.
 */
#include "ui/hud/UIHudView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../results/ResultsFixture.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Borrowed.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/TempFolder.h"
#include "engine/scene/Fresh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ads/TestAdAdapter.h"
#include "platform/reachability/IReachability.h"
#include "progression/levels/FakeMatchLauncher.h"
#include "progression/levels/LevelController.h"
#include "progression/tournament/LeaderboardPlayer.h"
#include "services/ads/Advertisement.h"
#include "ui/gameplay/TournamentStatusIconView.h"
#include "ui/results/UINotEnoughEnergy.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

// Online unless a test clears the flag. The fixture keeps the concrete type so that a test can
// flip it while the view sees the interface.
class SwitchableReachability final : public IReachability {
public:
    bool IsOnline() const override { return online; }
    bool online = true;
};

// Where the test provider's videos play; the test closes them through the adapter.
class AdScreen final : public ITestAdScreen {
public:
    // Does nothing, so a started video stays open until a test calls OnClosed on the adapter.
    void Present(float) override {}
};

// The heads-up view on a stage with its buttons, over a real level controller (on a fake match side), a
// real energy controller and the not-enough-energy window, all bound in a container as the scene binds
// them. The bus is the fixture's, with the gameplay, window and map signals declared.
class UIHudViewTest : public testing::ResultsFixture {
protected:
    // Builds the scene in dependency order: signals are declared and the services initialised,
    // then they are bound, and the window and the view are injected last, when what they ask the
    // container for is there.
    UIHudViewTest() {
        bus.Declare<EnterGlobalMapSignal>();
        bus.Declare<ConnectionErrorSignal>();
        currencies->Initialize(profile->Data().PlayerResources);
        energy->Initialize();
        // Exactly the cost of one match: after one successful play the balance is 0.
        Energy().Set(10.0f);
        levels->Initialize();
        container.BindInstance<SignalBus>(Borrowed(bus));
        container.BindInstance<LevelController>(levels);
        container.BindInstance<EnergyController>(energy);
        container.BindInstance<CurrencyManager>(currencies);
        container.BindInstance<PlayerProfile>(profile);
        container.BindInstance<SwitchableReachability, IReachability>(reachability);
        container.BindInstance<RemoteConfigController>(config);
        // The adapter has its screen before the advertisement service starts, so a video is ready
        // from the first frame on.
        adAdapter.SetScreen(&adScreen);
        advertisement->Initialize();
        container.BindInstance<Advertisement>(advertisement);

        // The energy window is injected and bound before the view, which is injected from the same
        // container further down.
        energyWindow = canvas->AddChild("NotEnoughEnergy")->AddComponent<UINotEnoughEnergy>();
        container.Inject(*energyWindow);
        container.BindInstance<UINotEnoughEnergy>(Borrowed(*energyWindow));

        Node* hudNode = canvas->AddChild("Hud");
        // The panel icon and the flying icon share one position, so a finished flight can be
        // recognised by the flying icon being back at x = 100.
        panelIcon = Element(*hudNode, "EnergyIcon", {100.0f, 1800.0f});
        flying = Element(*hudNode, "FlyingEnergy", {100.0f, 1800.0f});
        playButton = Element(*hudNode, "Play", {540.0f, 300.0f});
        UIHudView::View view;
        view.energyPanelIcon = panelIcon;
        view.flyingEnergy = flying;
        view.flyingEnergyImage = flying->AddComponent<Image>();
        // The flight's target is the play button, away from the icon's start on both axes.
        view.disappearEnergyTarget = playButton;
        view.addEnergyButton = Element(*hudNode, "AddEnergy");
        view.addCoinsButton = Element(*hudNode, "AddCoins");
        view.settingsButton = Element(*hudNode, "Settings");
        view.tournamentButton = Element(*hudNode, "Tournament");
        view.adsButton = Element(*hudNode, "Ads");
        // The reward text sits on a child node of its own. That node is also handed over as
        // adsReward, so the reward can be hidden while the button stays visible.
        adReward = view.adsButton.Get()->AddChild("Reward")->AddComponent<Text>();
        view.adRewardText = adReward;
        view.adsIcon = view.adsButton.Get()->AddComponent<Image>();
        view.adsReward = &adReward->GetNode();
        view.adsNoVideo = Element(*view.adsButton.Get(), "NoVideo");
        coins = Element(*hudNode, "Coins")->AddComponent<Text>();
        // The base size from which the coin counter is scaled down. The size test's expectations
        // are built on this number.
        coins->SetFontSize(52.0f);
        view.coinsText = coins;
        // Copied before the view is moved into Configure, because the tests look up the buttons
        // through this copy afterwards.
        buttons = view;
        hud = hudNode->AddComponent<UIHudView>();
        // The elements are handed over and the dependencies injected before the first frame, in
        // which the view starts and uses them.
        hud->Configure(std::move(view));
        container.Inject(*hud);

        // Released, so the subscription is not tied to the temporary connection and keeps
        // recording throughout the test.
        bus.Subscribe<ConnectionErrorSignal>([this](const ConnectionErrorSignal& s) { connectionErrors.push_back(s); })
            .Release();
        bus.Subscribe<StartGamePlaySignal>([this](const StartGamePlaySignal&) { ++gameStarts; }).Release();
        // The view starts (listens to the play button and the map) in its first frame.
        stage.RunFrame();
    }
    // The destructor body runs before the members are destroyed, so the launcher, the energy
    // controller and the profile still exist while the level controller is disposed.
    ~UIHudViewTest() override { levels->Dispose(); }

    Currency& Energy() { return *currencies->GetCurrency("Energy"); }
    bool Shown(const Ref<Node>& button) const { return button.Get()->ActiveSelf(); }
    // Two seconds outlast the flight, which is still running after 0.3 seconds and over after 1.3.
    void PressPlayAndFinishTheFlight() {
        hud->Play();
        StepFor(2.0f);
    }

    // The order of these members matters, since C++ initialises them from top to bottom and
    // destroys them in reverse. The folder precedes the profile and the preferences that take its
    // path, the currencies, profile and clock precede the energy controller, and that precedes the
    // level controller.
    test::TempFolder data;
    // The energy controller takes its time from this clock, not from the system's.
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    std::shared_ptr<PlayerProfile> profile = std::make_shared<PlayerProfile>(PlayerProfileSettings{data.Path(), "1"});
    std::shared_ptr<CurrencyManager> currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
    std::shared_ptr<EnergyController> energy =
        std::make_shared<EnergyController>(EnergySettings{}, *currencies, *profile, utc);
    std::shared_ptr<test::FakeMatchLauncher> launcher = std::make_shared<test::FakeMatchLauncher>();
    std::shared_ptr<LevelController> levels =
        std::make_shared<LevelController>(launcher, energy, profile, Borrowed(bus));
    std::shared_ptr<SwitchableReachability> reachability = std::make_shared<SwitchableReachability>();
    std::shared_ptr<RemoteConfigController> config = std::make_shared<RemoteConfigController>();
    // Declared before the adapter that is given its address, so it is destroyed after it.
    AdScreen adScreen;
    TestAdAdapter adAdapter{TestAdFill::Available};
    PlayerPrefs prefs{data.Path()};
    std::shared_ptr<Advertisement> advertisement =
        std::make_shared<Advertisement>(Advertisement::Dependencies{adAdapter, prefs});
    // The raw pointers from here on refer to nodes and components that belong to the stage's tree,
    // so the fixture must not delete them.
    UINotEnoughEnergy* energyWindow = nullptr;
    Node* panelIcon = nullptr;
    Node* flying = nullptr;
    Node* playButton = nullptr;
    Text* adReward = nullptr;
    Text* coins = nullptr;
    UIHudView::View buttons;
    UIHudView* hud = nullptr;
    // Kept whole and not just counted, because a test calls the retry callback carried by the
    // signal.
    std::vector<ConnectionErrorSignal> connectionErrors;
    int gameStarts = 0;
};

// The coin counter stays on one line: up to six characters at its size, longer balances smaller in
// proportion, and back to its size when the balance shrinks again.
TEST_F(UIHudViewTest, TheCoinCounterStaysOnOneLineForAnyBalance) {
    struct Case {
        float balance;
        const char* text;
        float size;
    };
    // "12 345" has exactly six characters and keeps size 52. "1 234 567" has nine, counting the
    // two spaces, so its size is 52 * 6 / 9, about 34.7. The short balance comes last, to show
    // that the reduction is undone.
    for (const Case c : {Case{300.0f, "300", 52.0f}, Case{12345.0f, "12 345", 52.0f},
                         Case{1234567.0f, "1 234 567", 52.0f * 6.0f / 9.0f}, Case{45.0f, "45", 52.0f}}) {
        SCOPED_TRACE(c.text);
        currencies->GetCurrency("Soft")->Set(c.balance);
        stage.RunFrame();
        EXPECT_EQ(coins->GetText(), c.text);
        EXPECT_FLOAT_EQ(coins->FontSize(), c.size);
        EXPECT_FALSE(coins->Wrapping());
    }
}

TEST_F(UIHudViewTest, ButtonsWithoutAReceiverStayHiddenAndShowOnceTheirWindowListens) {
    // Level 10 is past the tournament's level limit, so the tournament button can be hidden here
    // for lack of a listener alone.
    profile->Data().PlayerProgress.SetLastLevelId(10);
    stage.RunFrame();
    for (const Ref<Node>* button : {&buttons.addEnergyButton, &buttons.addCoinsButton, &buttons.settingsButton,
                                    &buttons.tournamentButton, &buttons.adsButton}) {
        EXPECT_FALSE(Shown(*button)) << button->Get()->Name();
    }

    // The windows land and listen; entering the map shows their buttons, and each press reaches its window.
    int bank = 0, preBooster = 0, settings = 0, tournament = 0, ads = 0;
    // Holds the five subscriptions together, so that clearing it later takes all the listeners
    // away at once.
    ConnectionList windows;
    windows.Add(bus.Subscribe<OpenBankSignal>([&](const OpenBankSignal&) { ++bank; }));
    windows.Add(bus.Subscribe<OpenPreBoosterOffersSignal>([&](const OpenPreBoosterOffersSignal&) { ++preBooster; }));
    windows.Add(bus.Subscribe<OpenSettingWindowSignal>([&](const OpenSettingWindowSignal&) { ++settings; }));
    windows.Add(bus.Subscribe<TournamentPressSignal>([&](const TournamentPressSignal&) { ++tournament; }));
    windows.Add(bus.Subscribe<RequestAdSignal>([&](const RequestAdSignal&) { ++ads; }));
    EXPECT_FALSE(Shown(buttons.settingsButton)) << "checked on entering the map, not continuously";
    bus.Fire(EnterGlobalMapSignal{});
    for (const Ref<Node>* button : {&buttons.addEnergyButton, &buttons.addCoinsButton, &buttons.settingsButton,
                                    &buttons.tournamentButton, &buttons.adsButton}) {
        EXPECT_TRUE(Shown(*button)) << button->Get()->Name();
    }
    hud->PressAddCoinsButton();
    hud->PressAddEnergyButton();
    hud->PressOpenSettings();
    hud->OnTournamentButtonPressed();
    hud->OnAdsButtonPressed();
    // One press per button must leave each counter at 1; a signal that was not sent would show as
    // 0, a doubled one as 2.
    EXPECT_EQ((std::vector<int>{bank, preBooster, settings, tournament, ads}), (std::vector<int>{1, 1, 1, 1, 1}));

    // A window that goes away takes its button with it at the next entry.
    windows.Clear();
    // The check runs on entering the map, so the signal has to be fired again after the listeners
    // are gone.
    bus.Fire(EnterGlobalMapSignal{});
    EXPECT_FALSE(Shown(buttons.addCoinsButton));
    EXPECT_FALSE(Shown(buttons.settingsButton));
}

TEST_F(UIHudViewTest, TheTournamentButtonWaitsUntilThePlayerHasPassedLevelThree) {
    ConnectionList tournamentWindow;
    // An empty listener is enough to satisfy the receiver rule, which leaves the level as the
    // deciding condition.
    tournamentWindow.Add(bus.Subscribe<TournamentPressSignal>([](const TournamentPressSignal&) {}));
    struct Case {
        std::int32_t lastLevelId;
        bool shown;
    };
    // The limit lies between 3 and 4: a last level of 3 still hides the button, 4 shows it. The
    // values -1 and 0 cover a player at the very beginning.
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{3, false}, Case{4, true}, Case{25, true}}) {
        profile->Data().PlayerProgress.SetLastLevelId(c.lastLevelId);
        bus.Fire(EnterGlobalMapSignal{});
        EXPECT_EQ(Shown(buttons.tournamentButton), c.shown) << "lastLevelId " << c.lastLevelId;
    }
    // Shown again after a match (the view re-enabled) the rule is checked again.
    profile->Data().PlayerProgress.SetLastLevelId(2);
    // The button is still visible from the last case, level 25. No map signal is fired this time,
    // so switching the view off and on and running a frame must be enough to hide it.
    hud->GetNode().SetActive(false);
    hud->GetNode().SetActive(true);
    stage.RunFrame();
    EXPECT_FALSE(Shown(buttons.tournamentButton));
}

// A window that subscribes when it starts, in the frame the view is shown, still gets its button.
class SettingsWindowStub final : public ComponentOf<SettingsWindowStub> {
public:
    // Set by the test after the component is added and before the next frame, because Start
    // dereferences it.
    SignalBus* bus = nullptr;
    // Keeps the connection as long as the component, so the window goes on listening after Start
    // returns.
    Fresh<Connection> opened;

protected:
    void Start() override {
        opened = bus->Subscribe<OpenSettingWindowSignal>([](const OpenSettingWindowSignal&) {});
    }
};

TEST_F(UIHudViewTest, AWindowStartingInTheFrameTheViewIsShownGetsItsButton) {
    hud->GetNode().SetActive(false);
    hud->GetNode().SetActive(true);
    // The window is added after the view was enabled, so nobody listens at the moment of enabling.
    // The view has to look for listeners after the window's Start within the same frame.
    canvas->AddChild("Settings")->AddComponent<SettingsWindowStub>()->bus = &bus;
    EXPECT_FALSE(Shown(buttons.settingsButton));
    stage.RunFrame();
    EXPECT_TRUE(Shown(buttons.settingsButton));
}

// The advertisement button shows, frame by frame, whether a video is ready: its reward while one is, a
// dimmed icon and the no-video label while none is. Pressed without a video it still asks.
TEST_F(UIHudViewTest, TheAdsButtonShowsWhetherAVideoIsReadyAndFollowsItsChanges) {
    int requests = 0;
    // Without this listener the advertisement button would stay hidden and the assertion below
    // would stop the test.
    const Connection adsWindow = bus.Subscribe<RequestAdSignal>([&](const RequestAdSignal&) { ++requests; });
    bus.Fire(EnterGlobalMapSignal{});
    ASSERT_TRUE(Shown(buttons.adsButton));
    // Within this test the name hides the fixture's Step function, so frames are run through the
    // stage.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool ready;
    };
    // The steps build on one another and must stay in this order: closing needs a video that is
    // playing, and the last step takes the screen away when the next video is already loaded.
    // Readiness therefore needs both a video and a screen.
    const Step steps[] = {
        {"a video is loaded", [] {}, true},
        {"the video plays", [this] { advertisement->ShowRewardedVideo({}, {}, {}, {}, ""); }, false},
        {"the video was closed and the next one loaded", [this] { adAdapter.OnClosed(); }, true},
        {"nothing to play videos on", [this] { adAdapter.SetScreen(nullptr); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The view picks up the new state in its frame, with no signal fired by the test.
        stage.RunFrame();
        EXPECT_EQ(Shown(buttons.adsReward), step.ready);
        EXPECT_EQ(Shown(buttons.adsNoVideo), !step.ready);
        EXPECT_EQ(buttons.adsIcon.Get()->GetColor(), step.ready ? Color::White() : UIHudView::NO_VIDEO_TINT);
    }
    // The last step left no video ready, which is the state this press is meant for.
    hud->OnAdsButtonPressed();
    EXPECT_EQ(requests, 1) << "the press asks without a video too";
}

TEST_F(UIHudViewTest, TheAdRewardIsWrittenOnceTheConfigurationHasArrived) {
    // The value is there before the loaded flag is set, so the first check proves that the view
    // waits for the flag and not for a non-zero amount.
    config->CommonConfig.adReward = 1500;
    // Emptied so that whatever the view writes can be recognised.
    adReward->SetText("");
    Step();
    EXPECT_EQ(adReward->GetText(), "") << "the configuration is not loaded yet";
    config->DataLoaded = true;
    Step();
    // The amount gets a plus sign and a space between the thousands: 1500 becomes "+1 500".
    EXPECT_EQ(adReward->GetText(), "+1 500");
}

TEST_F(UIHudViewTest, PlayFliesTheEnergyIconThenStartsTheFrontierLevel) {
    stage.RunFrame();
    EXPECT_FALSE(flying->ActiveSelf()) << "the flying icon is hidden until it flies";
    hud->Play();
    EXPECT_TRUE(hud->IsEnergyFlying());
    EXPECT_TRUE(flying->ActiveSelf());
    // A second press during the flight. Had it counted, the start counter or the list of loads
    // below would show two entries.
    hud->Play();
    StepFor(0.3f);
    EXPECT_EQ(gameStarts, 0) << "the level starts when the flight ends";
    // Together with the 0.3 seconds above this makes 1.3, past the end of the flight.
    StepFor(1.0f);
    EXPECT_EQ(gameStarts, 1) << "a press during the flight is ignored";
    EXPECT_FALSE(hud->IsEnergyFlying());
    EXPECT_FALSE(flying->ActiveSelf());
    // The hidden icon is back at its starting place with full opacity, ready to fly again.
    EXPECT_EQ(flying->Position().x, 100.0f);
    EXPECT_EQ(flying->GetComponent<Image>()->GetColor().a, 1.0f);
    // A fresh profile has passed no level, so its frontier is level 0, loaded exactly once.
    EXPECT_EQ(launcher->loads, std::vector<std::int32_t>{0});
    // The 10 units from the fixture less the 10 the match costs.
    EXPECT_EQ(Energy().Amount(), 0.0f) << "the match cost its energy";
}

TEST_F(UIHudViewTest, OfflinePlayRaisesTheConnectionErrorWhoseRetryPlaysOnceOnline) {
    reachability->online = false;
    hud->Play();
    ASSERT_EQ(connectionErrors.size(), 1u);
    EXPECT_FALSE(hud->IsEnergyFlying());
    EXPECT_EQ(Energy().Amount(), 10.0f) << "no energy spent";
    // The callback is called below, and calling an empty std::function would throw.
    ASSERT_TRUE(connectionErrors[0].closeCallback);

    // Back online before the callback runs, since the retry goes through play again and would
    // otherwise meet the same check.
    reachability->online = true;
    connectionErrors[0].closeCallback();
    // The retry flies the icon as well, so the start is counted after the flight time.
    StepFor(2.0f);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_EQ(launcher->loads, std::vector<std::int32_t>{0});
}

TEST_F(UIHudViewTest, TooLittleEnergyOpensTheEnergyWindowWhosePurchaseRetriesThePlay) {
    // Below the 10 units a match costs.
    Energy().Set(4.0f);
    // Coins to pay for the energy purchase further down.
    currencies->GetCurrency("Soft")->Set(1000.0f);
    PressPlayAndFinishTheFlight();
    EXPECT_TRUE(energyWindow->IsShown());
    EXPECT_EQ(windowsOpen, 1);
    EXPECT_EQ(gameStarts, 0);
    EXPECT_FALSE(flying->ActiveSelf());

    // The purchase closes the window and starts the play again by itself. The test does not press
    // play a second time, it just waits out the new flight.
    energyWindow->OnBuyEnergyClick();
    EXPECT_FALSE(energyWindow->IsShown());
    StepFor(2.0f);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_EQ(launcher->loads, std::vector<std::int32_t>{0});
}

// The place on the tournament icon: the dense rank of the player's own entry.
TEST(TournamentStatusIconRank, IsTheDenseRankOfTheOwnEntry) {
    // Makes a leaderboard from bare scores and marks the entry at index me as the player's own. An
    // index beyond the list marks nobody.
    const auto board = [](std::vector<std::int32_t> scores, std::size_t me) {
        std::vector<LeaderboardPlayer> players;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            LeaderboardPlayer player;
            player.Score = scores[i];
            player.IsMe = i == me;
            players.push_back(player);
        }
        return players;
    };
    // Larger than any list below, so no index ever matches it.
    constexpr std::size_t NOBODY = 99;
    struct Case {
        std::vector<std::int32_t> scores;
        std::size_t me;
        std::int32_t rank;
    };
    // The dense rank is one more than the number of distinct higher scores. In 50, 40, 40, 30 the
    // 30 has two of them, 50 and 40, and gets rank 3, where counting players would give 4. Without
    // an own entry the same list has three distinct scores and gives 3, while an empty list gives
    // 1 and not 0.
    const std::vector<Case> cases{
        {{50, 40, 40, 30}, 2, 2}, // the last of the two 40s
        {{50, 40, 40, 30}, 1, 2},
        {{50, 40, 40, 30}, 3, 3},
        {{50, 40, 40, 30}, 0, 1},
        {{30, 40, 50, 40}, 0, 3}, // unordered input is ordered by score first
        {{70}, 0, 1},
        {{}, NOBODY, 1},
        {{50, 40, 40, 30}, NOBODY, 3}, // not in the list: the number of distinct scores
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentStatusIconView::DenseRank(board(c.scores, c.me)), c.rank)
            << "own entry " << c.me << " of " << c.scores.size();
    }
}

} // namespace
} // namespace twinspot
