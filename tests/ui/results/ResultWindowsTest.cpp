/*
 * Tests the windows that end or hold up a match: the win window with its flying rewards, the loss
 * window, the offer to refill energy, and the item that shows a single reward. Each window is
 * wired by hand on a test canvas, shown with a callback, and driven by taps and stepped time.
 * Balances come from a real currency manager, so a test can tell a reward that is merely presented
 * from one that is paid. The count of open windows kept by the shared fixture reveals a missing or
 * doubled close.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "ResultsFixture.h"
#include "configs/ConfigRecords.h"
#include "configs/RemoteConfigController.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "economy/energy/EnergyController.h"
#include "engine/frame/EngineContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/results/MatchFailWindow.h"
#include "ui/results/MatchWinWindow.h"
#include "ui/results/RewardItemComponent.h"
#include "ui/results/UINotEnoughEnergy.h"
#include "ui/results/WinRewardItem.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// The win window wired as its scene builder wires it: two reward item templates, a rating item by the
// score, balance targets in the currencies panel, and the tournament's score as a recorded call.
class MatchWinWindowTest : public testing::ResultsFixture {
protected:
    MatchWinWindowTest() {
        Node* root = Element(*canvas, "WinWindow");
        view = Element(*root, "View");
        Node* rewards = Element(*view, "Rewards", {540.0f, 900.0f});
        rewards->AddComponent<CanvasGroup>();
        panel = Element(*view, "Currencies", {540.0f, 1800.0f});
        Node* coinTarget = Element(*panel, "CoinTarget", {200.0f, 1800.0f});
        Node* energyTarget = Element(*panel, "EnergyTarget", {800.0f, 1800.0f});
        tournament = Element(*view, "TournamentIcon", {540.0f, 1500.0f});
        tap = Element(*view, "Tap")->AddComponent<Text>();
        score = Element(*view, "Score")->AddComponent<Text>();
        Node* rating = Element(*view, "Rating", {540.0f, 1200.0f});
        auto* ratingItem = rating->AddComponent<WinRewardItem>();
        ratingItem->SetFxStartPosition(rating);
        ratingItem->SetIcon(rating->AddComponent<Image>());
        window = root->AddComponent<MatchWinWindow>();
        window->SetSignalBus(&bus);
        window->SetCurrencyManager(&currencies);
        window->SetView(view, rewards, panel, tournament);
        window->SetTexts(tap, score);
        // The window offers the items it shows through CoinItem and EnergyItem, and the tests read
        // those and not the templates, which stay inactive.
        window->SetRewardItemPrefabs(Template("CoinItem"), Template("EnergyItem"));
        window->SetRatingItem(ratingItem);
        Node* icon = Element(*canvas, "FlyingIcon");
        icon->AddComponent<Image>();
        icon->SetActive(false);
        // Coins and energy fly in one set and the rating in the other. Both sets get the same icon
        // and all the targets, so either could carry any of the three rewards.
        for (FlyRewards* flights : {&window->Flights(), &window->RatingFlights()}) {
            flights->SetIconTemplate(icon);
            flights->SetCoinTarget(coinTarget);
            flights->SetEnergyTarget(energyTarget);
            flights->SetRatingTarget(tournament);
        }
        // Starts hidden, so an active view later on is the work of Show.
        view->SetActive(false);
    }

    Node* Template(const char* name) {
        Node* node = Element(*canvas, name);
        auto* item = node->AddComponent<WinRewardItem>();
        Node* label = Element(*node, "Count");
        item->SetCountLabel(label->AddComponent<Text>());
        item->SetIcon(node->AddComponent<Image>());
        item->SetFxStartPosition(node);
        node->SetActive(false);
        return node;
    }

    float Coins() { return currencies.GetCurrency("Soft")->Amount(); }
    float Energy() { return currencies.GetCurrency("Energy")->Amount(); }
    float Rating() { return currencies.GetCurrency("Rating")->Amount(); }

    CurrencyManager currencies{CreateGameCurrencies()};
    MatchWinWindow* window = nullptr;
    Node* view = nullptr;
    Node* panel = nullptr;
    Node* tournament = nullptr;
    Text* tap = nullptr;
    Text* score = nullptr;
};

TEST_F(MatchWinWindowTest, CountsTheScoreShowsTheRewardsAndIgnoresTapsBeforeItsTapStep) {
    const float energyBefore = Energy();
    int done = 0;
    // The coin label must read 25 and the energy label 10, so different amounts are used to expose
    // a swap of the two.
    window->Show(42, 25, 10, 42, [&] { ++done; });
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(windowsOpen, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(tournament->ActiveSelf());
    ASSERT_NE(window->CoinItem(), nullptr);
    EXPECT_EQ(Must(Must(window->CoinItem()).CountLabel()).GetText(), "25");
    EXPECT_EQ(Must(Must(window->EnergyItem()).CountLabel()).GetText(), "10");
    // Far enough for the score to have left 0 and too early for it to reach 42, so the tap below
    // falls into the counting.
    StepFor(0.4f);
    const int counted = std::stoi(score->GetText());
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 42);
    window->OnTap();
    StepFor(1.5f);
    EXPECT_EQ(score->GetText(), "42");
    EXPECT_TRUE(tap->GetNode().ActiveSelf());
    EXPECT_TRUE(window->IsWaitingForTap()) << "the early tap was ignored";
    // Much longer than the rest of the sequence needs, which shows that the window does not move
    // on by itself.
    StepFor(5.0f);
    EXPECT_EQ(done, 0) << "waits for the tap";
    EXPECT_EQ(Coins(), 0.0f);
    EXPECT_EQ(Energy(), energyBefore);
}

// The win was booked when the match was won: the window's flights present the rewards and pay nothing.
TEST_F(MatchWinWindowTest, TheTapFliesTheBookedRewardsWithoutPayingThemAgain) {
    // The starting energy is taken as it is and compared later, so the test does not depend on
    // what a new set of currencies holds.
    const float energyBefore = Energy();
    int done = 0;
    window->Show(30, 25, 10, 30, [&] { ++done; });
    // Long enough for the count and the rewards to finish, so that the next tap is accepted.
    StepFor(2.0f);
    ASSERT_TRUE(window->IsWaitingForTap());
    window->OnTap();
    // The panel and the tournament icon stay hidden until the tap, and a single step is enough for
    // them to replace the prompt.
    Step();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(tournament->ActiveSelf());
    EXPECT_FALSE(tap->GetNode().ActiveSelf());
    StepFor(0.4f);
    EXPECT_GT(window->Flights().IconCount(), 0u) << "the coins and the energy fly";
    EXPECT_GT(window->RatingFlights().IconCount(), 0u) << "the rating flies";
    StepFor(0.1f);
    EXPECT_EQ(done, 0);
    // Five launches 0.2 s apart end at 1 s, then half a second.
    StepFor(0.8f);
    EXPECT_EQ(done, 0);
    // One step and 0.4 + 0.1 + 0.8 = 1.3 s have passed since the tap, short of the 1.5 s needed.
    // These 0.3 s carry it past that mark.
    StepFor(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Coins(), 0.0f) << "landings add nothing";
    EXPECT_EQ(Energy(), energyBefore);
    EXPECT_EQ(Rating(), 0.0f);
    window->Hide();
    EXPECT_EQ(windowsOpen, 0);
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(MatchWinWindowTest, HidingDuringTheFlightsEndsThemAndNeverCallsBack) {
    const float energyBefore = Energy();
    int done = 0;
    window->Show(12, 40, 10, 12, [&] { ++done; });
    StepFor(2.0f);
    window->OnTap();
    // Stops early in the launches, which take a full second, so Hide has to cancel both icons in
    // the air and launches still to come.
    StepFor(0.1f);
    window->Hide();
    Step();
    EXPECT_EQ(window->Flights().IconCount(), 0u);
    // Longer than the 1.5 s the whole sequence would have taken, so a callback that was merely
    // late would show up here.
    StepFor(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Coins(), 0.0f) << "a cancelled flight pays nothing either";
    EXPECT_EQ(Energy(), energyBefore);
    EXPECT_EQ(windowsOpen, 0);
}

class MatchFailWindowTest : public testing::ResultsFixture {
protected:
    MatchFailWindowTest() {
        Node* root = Element(*canvas, "FailWindow");
        view = Element(*root, "View");
        score = Element(*view, "Score")->AddComponent<Text>();
        Node* headerNode = Element(*view, "Header");
        headerNode->AddComponent<Text>();
        header = headerNode->AddComponent<TextLocalizationComponent>();
        window = root->AddComponent<MatchFailWindow>();
        window->SetSignalBus(&bus);
        window->SetView(view);
        window->SetTotalMedalCount(score);
        // The first key is for a match lost to a faster opponent and the second for one that was
        // left. Show picks between them by the kind of loss.
        window->SetHeader(header, "outpaced", "left");
        view->SetActive(false);
    }

    MatchFailWindow* window = nullptr;
    TextLocalizationComponent* header = nullptr;
    Node* view = nullptr;
    Text* score = nullptr;
};

TEST_F(MatchFailWindowTest, CountsUpAndTheFirstTapCallsBackOnce) {
    int taps = 0;
    window->Show(17, MatchLoss::Outpaced, [&] { ++taps; });
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(windowsOpen, 1);
    StepFor(0.4f);
    // Still counting after 0.4 s, and finished by 0.9 s.
    EXPECT_LT(std::stoi(score->GetText()), 17);
    StepFor(0.5f);
    EXPECT_EQ(score->GetText(), "17");
    window->OnTap();
    // The first tap uses up the callback, so a nervous double tap cannot leave the window twice.
    window->OnTap();
    EXPECT_EQ(taps, 1);
    window->Hide();
    // After one Show a second Hide must not report another close, or the count of open windows
    // would no longer match.
    window->Hide();
    EXPECT_EQ(windowsOpen, 0) << "closed once";
}

TEST_F(MatchFailWindowTest, HidingStopsTheCountAndATapAfterwardsDoesNothingNew) {
    int taps = 0;
    window->Show(500, MatchLoss::Outpaced, [&] { ++taps; });
    StepFor(0.2f);
    window->Hide();
    // Taken as a copy, so the comparison below is with the text at the moment of hiding and not
    // with the label itself.
    const std::string stopped = score->GetText();
    StepFor(1.0f);
    EXPECT_EQ(score->GetText(), stopped);
    EXPECT_FALSE(view->ActiveSelf());
    // Hide stops the count but keeps the callback. The first tap after it still gets through, and
    // the second finds nothing to call.
    window->OnTap();
    EXPECT_EQ(taps, 1) << "the tap callback stays until it is used";
    window->OnTap();
    EXPECT_EQ(taps, 1);
}

TEST_F(MatchFailWindowTest, TheHeaderSaysHowTheMatchWasLost) {
    // The less usual loss comes first, so a header that was set once and never reset would fail
    // the second half.
    window->Show(3, MatchLoss::Left, [] {});
    EXPECT_EQ(header->Key(), "left");
    window->Hide();
    window->Show(3, MatchLoss::Outpaced, [] {});
    EXPECT_EQ(header->Key(), "outpaced") << "a window used again forgets the earlier loss";
    window->Hide();
}

TEST_F(MatchFailWindowTest, AWindowNeverShownDoesNotCloseAnything) {
    // Closing depends on an earlier Show. Without one, Hide must leave the count at 0.
    window->Hide();
    EXPECT_EQ(windowsOpen, 0);
}

// The energy window over a real energy controller on a UTC clock the test sets and the loop fixture's
// timers (the countdown is real time).
class UINotEnoughEnergyTest : public testing::ResultsFixture {
protected:
    UINotEnoughEnergyTest() {
        // Ties the currencies to the profile's resources before any balance is set in Begin.
        currencies.Initialize(profile.Data().PlayerResources);
        bus.Subscribe<OpenBankSignal>([this](const OpenBankSignal&) { ++bankOpened; }).Release();
        // Set before the window is shown, so that the price on display and the price charged both
        // come from the configuration.
        config.CommonConfig.energyRefillPrice = 1500;
        Node* root = Element(*canvas, "EnergyWindow");
        view = Element(*root, "View");
        timerText = Element(*view, "Timer")->AddComponent<Text>();
        priceText = Element(*view, "Price")->AddComponent<Text>();
        window = root->AddComponent<UINotEnoughEnergy>();
        UINotEnoughEnergy::Services services;
        services.currencyManager = &currencies;
        services.energyController = &controller;
        services.timersService = timers.get();
        services.signalBus = &bus;
        services.configController = &config;
        window->SetServices(services);
        window->SetView(view);
        window->SetTimerText(timerText);
        window->SetPriceText(priceText);
        view->SetActive(false);
    }

    // Energy 8 of 10, next unit in 30 s: full in 30 + 90 = 120 s.
    void Begin(float coins) {
        currencies.GetCurrency("Soft")->Set(coins);
        currencies.GetCurrency("Energy")->Set(8.0f);
        // The stored moment lies ahead of the clock: it is when the next unit is due. Two units
        // are missing from 10, one due after 30 s and the other 90 s later.
        profile.Data().PlayerResources.SetLastEnergyRefillTimestamp(DateTime::FromUtcTime(utc.UtcNow()) + Ticks(30s));
        // Has to follow the lines above, so that the controller starts from 8 units and the new
        // refill time.
        controller.Initialize();
        window->Show([this] { ++retries; });
    }

    // No test moves this clock after the start. The countdown advances through the real time
    // passed to Frame.
    ManualUtcClock utc{std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}};
    PlayerProfile profile{PlayerProfileSettings{std::filesystem::temp_directory_path() / "twinspot-energy-unused", "1"}};
    CurrencyManager currencies{CreateGameCurrencies()};
    // Declared after the currencies, the profile and the clock, because members are built in the
    // order of their declaration and this one is given all three.
    EnergyController controller{EnergySettings{}, currencies, profile, utc};
    RemoteConfigController config;
    UINotEnoughEnergy* window = nullptr;
    Node* view = nullptr;
    Text* timerText = nullptr;
    Text* priceText = nullptr;
    int bankOpened = 0;
    int retries = 0;
};

TEST_F(UINotEnoughEnergyTest, ShowsTheCountdownToFullEnergyAndTheConfiguredPrice) {
    Begin(0.0f);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(window->Price(), 1500);
    EXPECT_EQ(priceText->GetText(), "1 500");
    // Full minutes are shown without seconds, so 120 s reads 2m.
    EXPECT_EQ(timerText->GetText(), "2m");
    // Leaves 120 - 1.5 = 118.5 s, shown as 1m 58s with the fraction dropped. The frame after it
    // adds no time, so the countdown stays there.
    Frame(FRAME, 1.5f);
    Frame(FRAME, 0.0f);
    EXPECT_EQ(timerText->GetText(), "1m 58s");
}

TEST_F(UINotEnoughEnergyTest, BuyingWithoutEnoughCoinsOpensTheBankAndSpendsNothing) {
    // One coin short of the price of 1500, the closest amount that must still be refused.
    Begin(1499.0f);
    window->OnBuyEnergyClick();
    EXPECT_EQ(bankOpened, 1);
    // The window stays open behind the bank, so the player can come back and buy without starting
    // again.
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(currencies.GetCurrency("Soft")->Amount(), 1499.0f);
    EXPECT_EQ(currencies.GetCurrency("Energy")->Amount(), 8.0f);
    EXPECT_EQ(retries, 0);
}

TEST_F(UINotEnoughEnergyTest, BuyingAddsThePlayCostSpendsThePriceAndRetriesOnce) {
    Begin(2000.0f);
    window->OnBuyEnergyClick();
    EXPECT_EQ(bankOpened, 0);
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(windowsOpen, 0);
    // 2000 - 1500 = 500 coins are left.
    EXPECT_EQ(currencies.GetCurrency("Soft")->Amount(), 500.0f);
    // The purchase adds 10 to the 8 units already there. The 18 goes past the limit of 10 that
    // refilling works towards, so bought energy is not cut off.
    EXPECT_EQ(currencies.GetCurrency("Energy")->Amount(), 18.0f);
    EXPECT_EQ(retries, 1);
    // Well beyond the 120 s of the countdown, so a timer still running after the purchase would
    // cause a second retry.
    Frame(FRAME, 200.0f);
    Frame(FRAME, 0.0f);
    EXPECT_EQ(retries, 1) << "the countdown went with the window";
}

TEST_F(UINotEnoughEnergyTest, WhenTheCountdownEndsTheWindowClosesAndThePlayIsRetried) {
    Begin(0.0f);
    // One second before the end nothing may happen yet. The next frame brings the total to 120.5 s
    // and passes the end.
    Frame(FRAME, 119.0f);
    EXPECT_EQ(retries, 0);
    Frame(FRAME, 1.5f);
    Frame(FRAME, 0.0f);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(window->IsShown());
    // The energy came from waiting, so no coins are taken, and with a balance of 0 none were
    // needed.
    EXPECT_EQ(currencies.GetCurrency("Soft")->Amount(), 0.0f);
}

TEST(RewardItemComponentTest, EachTypeShowsItsIconAndUnknownTypesAreRefused) {
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* root = stage.CreateRoot("Reward");
    auto* item = root->AddComponent<RewardItemComponent>();
    auto* image = root->AddComponent<Image>();
    auto* text = root->AddChild("Count")->AddComponent<Text>();
    item->SetImage(image);
    item->SetText(text);
    // The order has to match the values of RewardType, because the loop below turns the index into
    // the type.
    const char* types[] = {"Aim", "Clock", "Compass", "Zoom", "Soft", "Energy"};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (std::size_t i = 0; i < std::size(types); ++i) {
        // The index is shifted past the lowest byte, so the textures differ in one colour byte and
        // keep FF at the end: index 2 gives 0x000002FF.
        sprites.push_back(Sprite::Create(Texture::Solid(4, 4, 0x000000FFu + (static_cast<std::uint32_t>(i) << 8u))));
        item->SetIcon(static_cast<RewardItemComponent::RewardType>(i), sprites.back());
    }
    // Runs after all the icons are registered, so each Setup has to choose the right one of six
    // and replace what the item showed before.
    for (std::size_t i = 0; i < std::size(types); ++i) {
        // The counts run 1, 11, 21 up to 51, so a text left over from the previous type would not
        // match.
        item->Setup(RewardItemInfo{types[i], static_cast<std::int32_t>(10 * i + 1)});
        EXPECT_EQ(image->GetSprite(), sprites[i]) << types[i];
        EXPECT_EQ(text->GetText(), std::to_string(10 * i + 1)) << types[i];
    }
    EXPECT_THROW(item->Setup(RewardItemInfo{"Rating", 3}), std::out_of_range);
    // Names are compared exactly: Soft is known, while soft is refused just like a type that has
    // no icon.
    EXPECT_THROW(item->Setup(RewardItemInfo{"soft", 3}), std::out_of_range);
}

} // namespace
} // namespace twinspot
