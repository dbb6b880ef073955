/*
 * Exercises the aim, compass and zoom boosters and the shine effect with real currencies and a
 * real match record, while a fake screen supplies the images and differences. A typical test sets
 * the level and the stock, builds a button, starts the picture by signal where the booster needs
 * it, calls TryUseTip and then compares stock, coins, signals and placed hints. Animations advance
 * through Step and StepFor, so the expected values follow from the summed time. The zoom tests add
 * queued input, which takes effect after BeginFrame and a Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../results/ResultsFixture.h"
#include "configs/RemoteConfigController.h"
#include "core/log/Log.h"
#include "core/utils/EngineRandom.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/frame/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/boosters/AimVisual.h"
#include "ui/boosters/CompassVisual.h"
#include "ui/boosters/IBoosterScreen.h"
#include "ui/boosters/UICompassTip.h"
#include "ui/boosters/UIShineBoosterFX.h"
#include "ui/boosters/UIZoomTip.h"
#include "ui/boosters/UiAimTip.h"

namespace twinspot {
namespace {

// The gameplay screen as the boosters see it: two 1000 x 1000 pixel images, the open differences the
// test sets, hints placed at their centres (recorded), trails counted.
class FakeBoosterScreen final : public IBoosterScreen {
public:
    std::array<Image*, 2> CurrentImages() const override { return images; }
    // Returns the differences still to be found; Find takes entries out of this list.
    const std::vector<Point>& ClosedPoints() const override { return open; }
    // The hint becomes a child of the image, which lets AimsOn count aims per image. The point is
    // recorded as a copy, so hints stays readable after the node is destroyed.
    Node* PlaceHint(const Node& hintTemplate, Image& imageElement, const Point& point) override {
        Node* hint = Node::Instantiate(hintTemplate, &imageElement.GetNode());
        hint->SetSize({point.Width, point.Height});
        hint->SetLocalPosition(Vector3(point.Center));
        hints.push_back(point);
        return hint;
    }
    void LaunchTrail(const Node&, Node&, Vector2) override { ++trails; }

    // Changes the list without firing a signal. A test that wants the boosters to hear of the find
    // fires PlayerMatchFoundSignal itself.
    void Find(std::int32_t number) {
        std::erase_if(open, [number](const Point& p) { return p.Number == number; });
    }

    std::array<Image*, 2> images{};
    std::vector<Point> open;
    std::vector<Point> hints;
    int trails = 0;
};

Point Difference(std::int32_t number, Vector2 centre, Shape shape = Shape::Rectangle) {
    Point point;
    point.Number = number;
    point.Center = centre;
    point.Width = 80.0f;
    point.Height = 60.0f;
    point.Shape = shape;
    return point;
}

// Booster buttons over a match record of a chosen level, a fake screen, real currencies and a
// configuration whose booster offers the test sets.
class BoostersTest : public testing::ResultsFixture {
protected:
    BoostersTest() {
        // A fixed seed makes EngineRandom repeat from run to run. Tests that need to know which
        // difference was picked still read it from screen.hints instead of assuming it.
        EngineRandom::Seed(5);
        // The bus is a plain member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object it does not own.
        container.BindInstance<SignalBus>(std::shared_ptr<SignalBus>(&bus, [](SignalBus*) {}));
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        container.BindInstance<BotConfiguration>(std::make_shared<BotConfiguration>(nullptr));
        container.Inject(manager);
        // Release lets the subscription outlive the temporary Connection, since the counters must
        // keep counting for the whole test.
        bus.Subscribe<OpenBankSignal>([this](const OpenBankSignal&) { ++bankOpened; }).Release();
        bus.Subscribe<OpenBoosterShopSignal>([this](const OpenBoosterShopSignal& s) { shopsOpened.push_back(s.Currency); })
            .Release();
        bus.Subscribe<UsedAimTipSignal>([this](const UsedAimTipSignal&) { ++aimSignals; }).Release();
        bus.Subscribe<UsedCompassTipSignal>([this](const UsedCompassTipSignal&) { ++compassSignals; }).Release();
        bus.Subscribe<UsedZoomTipSignal>([this](const UsedZoomTipSignal&) { ++zoomSignals; }).Release();
        const auto sprite = Sprite::Create(Texture::Solid(1000, 1000, 0x808080FFu));
        for (std::size_t i = 0; i < 2; ++i) {
            // The frames are 800 by 600, with centres 700 apart vertically. The stretched image
            // takes its frame's size, and the limits in the panning test follow from that size.
            Node* frame = Element(*canvas, i == 0 ? "Frame1" : "Frame2", {540.0f, 600.0f + 700.0f * static_cast<float>(i)},
                                  {800.0f, 600.0f});
            Node* element = frame->AddChild(i == 0 ? "Image1" : "Image2");
            element->SetStretch();
            screen.images[i] = element->AddComponent<Image>();
            screen.images[i]->SetSprite(sprite);
        }
        // Two differences in opposite corners, one of each shape, so both aim templates have a
        // difference to match.
        screen.open = {Difference(0, {100.0f, 100.0f}), Difference(1, {900.0f, 900.0f}, Shape::Circle)};
        SetOffers("aim", 40.0f, true);
        SetOffers("compass", 60.0f, true);
        SetOffers("zoom", 80.0f, true);
    }
    // The buttons go before the currencies and the match record they listen to.
    ~BoostersTest() override {
        Node::Destroy(canvas);
        // Destroy leaves the nodes pending; the flush removes them now, while the match record has
        // not yet been disposed.
        stage.FlushDestroyed();
        manager.Dispose();
    }

    // Writes two offers: the first at double the price and not in-game, the second at the given
    // price with the in-game flag the test chooses. With aim at 40 the list holds 80 and 40, so a
    // button showing "40" has picked the in-game entry and not simply the first.
    void SetOffers(const std::string& type, float price, bool inGame) {
        config->BoostOffers[type] = {BoostOffer{type, 3, price * 2.0f, 0, false}, BoostOffer{type, 1, price, 0, inGame}};
    }
    // One round with a single default picture is enough, as the boosters under test depend on the
    // level number. It can be called again to move the same manager to another level.
    void Level(std::int32_t level) {
        LevelData data;
        data.RoundsData.push_back(RoundData{{PictureData{}}, 2});
        manager.Initialize(level, data);
    }
    Currency& Held(const char* id) { return *currencies.GetCurrency(id); }

    // A button with its looks: amount badge, buy badge with price, group fader.
    template <class T>
    T* Button(const char* name, const char* currency) {
        Node* node = Element(*canvas, name, {200.0f, 100.0f});
        // looks is overwritten by each call, so it describes the button built last.
        looks.group = node->AddComponent<CanvasGroup>();
        looks.amountGroup = Element(*node, "Amount");
        looks.amount = Element(*looks.amountGroup, "Text")->AddComponent<Text>();
        looks.plusGroup = Element(*node, "Plus");
        looks.price = Element(*looks.plusGroup, "Price")->AddComponent<Text>();
        T* tip = node->AddComponent<T>();
        tip->SetCurrencyId(currency);
        tip->SetAmountText(looks.amount);
        tip->SetCoinAmount(looks.price);
        tip->SetAmountGroup(looks.amountGroup);
        tip->SetPlusGroup(looks.plusGroup);
        tip->SetCanvasGroup(looks.group);
        Tip::Services services;
        services.currencyManager = &currencies;
        services.audioManager = &sounds;
        services.configController = config.get();
        services.signalBus = &bus;
        services.gameplayManager = &manager;
        // Initialize is left to the caller, which first has to set the screen and the parts
        // particular to its booster.
        tip->SetServices(services);
        return tip;
    }

    UiAimTip* Aim() {
        Node* templates = Element(*canvas, "Templates");
        Node* rect = Element(*templates, "AimRect");
        rect->AddComponent<AimVisual>()->SetImage(rect->AddComponent<Image>());
        Node* circle = Element(*templates, "AimCircle");
        circle->AddComponent<AimVisual>()->SetImage(circle->AddComponent<Image>());
        // The templates sit under an inactive parent, outside the images, so they are neither
        // shown nor counted by AimsOn.
        templates->SetActive(false);
        auto* aim = Button<UiAimTip>("AimButton", "Aim");
        aim->SetScreen(&screen);
        aim->SetAimTemplates(rect, circle);
        aim->SetTrailTemplate(Element(*templates, "Trail"));
        aim->Initialize();
        return aim;
    }

    // Destroyed nodes stay in the tree until the next flush, so aims already marked for
    // destruction are left out of the count.
    std::size_t AimsOn(std::size_t image) const {
        std::vector<AimVisual*> aims;
        screen.images[image]->GetNode().GetComponentsInChildren(aims);
        return static_cast<std::size_t>(std::ranges::count_if(aims, [](AimVisual* a) { return !a->GetNode().IsDestroying(); }));
    }

    // Borrowed pointers into the canvas tree: null until Button fills them in, and dangling once
    // that button's node is gone.
    struct Looks {
        CanvasGroup* group = nullptr;
        Node* amountGroup = nullptr;
        Text* amount = nullptr;
        Node* plusGroup = nullptr;
        Text* price = nullptr;
    } looks;

    Container container;
    // Shared with the container, and handed to the buttons as a raw pointer, so offers edited in
    // the middle of a test are the ones a button reads next.
    std::shared_ptr<RemoteConfigController> config = std::make_shared<RemoteConfigController>();
    GameplayManager manager;
    CurrencyManager currencies{CreateGameCurrencies()};
    testing::RecordingSounds sounds;
    FakeBoosterScreen screen;
    int bankOpened = 0;
    std::vector<std::string> shopsOpened;
    int aimSignals = 0;
    int compassSignals = 0;
    int zoomSignals = 0;
};

TEST_F(BoostersTest, UsingAndBuyingFollowTheStockTheCoinsAndTheInGameOffer) {
    // Each row gives a starting stock and the expected result of one TryUseTip call. The returned
    // value tells whether a held booster was used, not whether an aim appeared: with none held and
    // 100 coins, the aim is bought for 40 and placed, 60 coins remain, and the call still returns
    // false.
    struct Case {
        const char* what;
        std::int32_t level;
        float held;
        float coins;
        // The aim's offers: none at all, a list without an in-game entry, or a 40-coin in-game offer.
        enum class Offer {
            Priced,
            NotInGame,
            NoList
        } offer;
        bool used;
        float heldAfter;
        float coinsAfter;
        // Zero in every row: a shortage of coins leads to the booster's own shop and not to the
        // bank.
        int bank;
        // Aims expected on each of the two images; the same number serves as the expected count of
        // sounds.
        std::size_t aims;
        const char* price;
    };
    using Offer = Case::Offer;
    const Case cases[] = {
        {"one held: uses it", 1, 2.0f, 0.0f, Offer::Priced, true, 1.0f, 0.0f, 0, 1, "40"},
        {"none held, coins enough: bought and used, stock stays", 1, 0.0f, 100.0f, Offer::Priced, false, 0.0f, 60.0f, 0, 1,
         "40"},
        {"none held, coins exactly the price", 1, 0.0f, 40.0f, Offer::Priced, false, 0.0f, 0.0f, 0, 1, "40"},
        {"none held, coins short: the aim's shop opens, nothing spent", 1, 0.0f, 39.0f, Offer::Priced, false, 0.0f, 39.0f, 0,
         0, "40"},
        {"no in-game offer: no price, the aim's shop opens", 1, 0.0f, 100.0f, Offer::NotInGame, false, 0.0f, 100.0f, 0, 0,
         ""},
        {"no offers at all: no price, the aim's shop opens", 1, 0.0f, 100.0f, Offer::NoList, false, 0.0f, 100.0f, 0, 0, ""},
        {"held but locked at level 0", 0, 2.0f, 100.0f, Offer::Priced, false, 2.0f, 100.0f, 0, 0, "40"},
    };
    for (const auto& c : cases) {
        // A fresh capture per row, so a message logged for one row cannot satisfy the check of the
        // next.
        ScopedLogCapture log;
        // Clearing the list first means the NoList row needs no branch of its own: it just stays
        // erased.
        config->BoostOffers.erase("aim");
        if (c.offer == Offer::Priced) {
            SetOffers("aim", 40.0f, true);
        } else if (c.offer == Offer::NotInGame) {
            SetOffers("aim", 40.0f, false);
        }
        Level(c.level);
        Held("Aim").Set(c.held);
        Held("Soft").Set(c.coins);
        // All rows share one fixture, so whatever the previous row recorded has to be cleared
        // before this row's button is used.
        bankOpened = 0;
        shopsOpened.clear();
        sounds.played.clear();
        UiAimTip* aim = Aim();
        bus.Fire(GamePlayStartedSignal{});
        EXPECT_EQ(aim->TryUseTip(), c.used) << c.what;
        // The shop is expected when nothing is held, the booster is unlocked, and there is either
        // no in-game price or too few coins. At a price of 40, 39 coins open it and exactly 40 do
        // not.
        const bool shop = c.held == 0.0f && c.level > 0 && (c.offer != Offer::Priced || c.coins < 40.0f);
        EXPECT_EQ(shopsOpened, shop ? std::vector<std::string>{"Aim"} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(Held("Aim").Amount(), c.heldAfter) << c.what;
        EXPECT_EQ(Held("Soft").Amount(), c.coinsAfter) << c.what;
        EXPECT_EQ(bankOpened, c.bank) << c.what;
        EXPECT_EQ(AimsOn(0), c.aims) << c.what;
        EXPECT_EQ(AimsOn(1), c.aims) << c.what;
        EXPECT_EQ(sounds.played.size(), c.aims) << c.what << ": the sound plays with every use";
        EXPECT_EQ(looks.price->GetText(), c.price) << c.what;
        EXPECT_EQ(looks.group->Alpha(), c.level <= 0 ? 0.0f : 1.0f) << c.what;
        EXPECT_EQ(looks.group->BlocksRaycasts(), c.level > 0) << c.what << ": a hidden booster takes no taps";
        EXPECT_EQ(log.Contains("[Tip] Can't open shop for aim"), c.offer == Offer::NoList) << c.what;
        // Ending the picture clears the aims, and the Step after Destroy removes the button.
        // Otherwise the old button would react to the next row's signals and the old aims would be
        // counted again.
        bus.Fire(FinishPictureSignal{});
        Node::Destroy(&aim->GetNode());
        Step();
    }
}

TEST_F(BoostersTest, ALostListOfOffersKeepsTheLastKnownPriceAndADroppedInGameOfferStopsPurchases) {
    Level(1);
    Held("Soft").Set(100.0f);
    UiAimTip* aim = Aim();
    bus.Fire(GamePlayStartedSignal{});
    ASSERT_EQ(looks.price->GetText(), "40");
    {
        ScopedLogCapture log;
        // Removes the entry after the button has already read a price. UpdateVisual then logs the
        // missing list but keeps the offer it had, so the purchase below takes 100 coins down to
        // 60.
        config->BoostOffers.erase("aim");
        aim->UpdateVisual();
        EXPECT_TRUE(log.Contains("[Tip] Can't open shop for aim"));
        EXPECT_EQ(looks.price->GetText(), "40") << "the previous offer stays";
        // The result is not checked because a purchase reports false even when it succeeds; the
        // coins show what happened.
        aim->TryUseTip();
        EXPECT_EQ(Held("Soft").Amount(), 60.0f) << "bought at the previous price";
    }
    // A list that is present but has no in-game entry differs from a missing list: it clears the
    // remembered price, and the next attempt opens the shop.
    SetOffers("aim", 40.0f, false);
    aim->UpdateVisual();
    EXPECT_EQ(looks.price->GetText(), "");
    EXPECT_FALSE(aim->TryUseTip());
    EXPECT_EQ(Held("Soft").Amount(), 60.0f) << "no in-game offer: nothing to buy";
    EXPECT_EQ(bankOpened, 0);
    EXPECT_EQ(shopsOpened, std::vector<std::string>{"Aim"}) << "the aim's shop says what there is to buy";
}

TEST_F(BoostersTest, TheLooksFollowTheStock) {
    Level(1);
    Held("Aim").Set(3.0f);
    Aim();
    EXPECT_TRUE(looks.amountGroup->ActiveSelf());
    EXPECT_FALSE(looks.plusGroup->ActiveSelf());
    EXPECT_EQ(looks.amount->GetText(), "3");
    // UpdateVisual is not called here on purpose of the check: the button has to notice the
    // currency change by itself and swap its badges. The amount text is still updated to "0"
    // although its badge is now hidden.
    Held("Aim").Set(0.0f);
    EXPECT_FALSE(looks.amountGroup->ActiveSelf());
    EXPECT_TRUE(looks.plusGroup->ActiveSelf());
    EXPECT_EQ(looks.amount->GetText(), "0");
}

TEST_F(BoostersTest, AimsHintEachOpenDifferenceOnceAndAThirdUseCostsNothing) {
    Level(1);
    Held("Aim").Set(5.0f);
    UiAimTip* aim = Aim();
    bus.Fire(GamePlayStartedSignal{});
    // Two uses cover the two open differences. Each use places a hint on both images, giving 2 x 2
    // = 4 hints, signals and trails, and lowers the stock from 5 to 3.
    ASSERT_TRUE(aim->TryUseTip());
    ASSERT_TRUE(aim->TryUseTip());
    // Each number is recorded twice, once per image, so a set reduces the four records to the
    // distinct differences.
    std::set<std::int32_t> hinted;
    for (const Point& p : screen.hints) {
        hinted.insert(p.Number);
    }
    EXPECT_EQ(hinted, (std::set<std::int32_t>{0, 1}));
    EXPECT_EQ(screen.hints.size(), 4u) << "an aim on each image";
    EXPECT_EQ(aimSignals, 4) << "one signal per aim";
    EXPECT_EQ(screen.trails, 4);
    // Both differences already carry an aim, so the use is refused before anything is taken from
    // the stock.
    EXPECT_FALSE(aim->TryUseTip());
    EXPECT_EQ(Held("Aim").Amount(), 3.0f) << "the third use cost nothing";
}

TEST_F(BoostersTest, FindingAnAimedDifferenceRemovesBothItsAimsAndTheEndOfThePictureTheRest) {
    Level(1);
    Held("Aim").Set(5.0f);
    UiAimTip* aim = Aim();
    bus.Fire(GamePlayStartedSignal{});
    aim->TryUseTip();
    aim->TryUseTip();
    ASSERT_EQ(aim->AimCount(), 4u);
    // Which difference is aimed at first is not assumed; its number is taken from the record.
    const std::int32_t found = screen.hints[0].Number;
    // The list is updated before the signal goes out, so a listener that looks at the screen no
    // longer finds this difference open.
    screen.Find(found);
    DifferencesData data;
    data.currentId = found;
    bus.Fire(PlayerMatchFoundSignal{data, screen.hints[0]});
    // The booster's own count drops as soon as the signal is handled, from 4 to 2. The scene is
    // compared after a Step, when the destroyed nodes are gone, leaving one aim on each image.
    EXPECT_EQ(aim->AimCount(), 2u);
    Step();
    EXPECT_EQ(AimsOn(0), 1u);
    EXPECT_EQ(AimsOn(1), 1u);
    // The end of the picture clears the remaining aims and also the list of candidates, so nothing
    // carries over to the next picture.
    bus.Fire(FinishPictureSignal{});
    EXPECT_EQ(aim->AimCount(), 0u);
    EXPECT_TRUE(aim->NotOpenedPoints().empty());
}

TEST_F(BoostersTest, ADifferenceFoundWithoutTheAimIsNoLongerACandidate) {
    Level(1);
    Held("Aim").Set(5.0f);
    UiAimTip* aim = Aim();
    bus.Fire(GamePlayStartedSignal{});
    // No signal is fired for this find, so the booster has to consult the screen's current list
    // when it is used. That leaves difference 1 for the first use and nothing for the second.
    screen.Find(0);
    ASSERT_TRUE(aim->TryUseTip());
    EXPECT_EQ(screen.hints[0].Number, 1);
    EXPECT_FALSE(aim->TryUseTip());
}

TEST_F(BoostersTest, TheTutorialAimIsFaintAndGreenAndFliesNoTrail) {
    // TryUseTip is locked at this level, as the table above shows, but ShowTip still places an
    // aim, so the tutorial does not depend on the lock or on the stock.
    Level(0);
    UiAimTip* aim = Aim();
    bus.Fire(GamePlayStartedSignal{});
    const std::optional<Point> shown = aim->ShowTip(true);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(screen.trails, 0);
    std::vector<AimVisual*> aims;
    screen.images[0]->GetNode().GetComponentsInChildren(aims);
    ASSERT_EQ(aims.size(), 1u);
    // Full green with no red tells the tutorial tint apart from an untinted white image.
    EXPECT_FLOAT_EQ(aims[0]->GetNode().GetComponent<Image>()->GetColor().g, 1.0f);
    EXPECT_FLOAT_EQ(aims[0]->GetNode().GetComponent<Image>()->GetColor().r, 0.0f);
}

TEST_F(BoostersTest, TheShineSweepsDownAndPulsesItsButton) {
    Node* button = Element(*canvas, "Button", {540.0f, 200.0f}, {200.0f, 150.0f});
    Node* shine = button->AddChild("Shine");
    shine->SetStretch();
    auto* fx = shine->AddComponent<UIShineBoosterFX>();
    Step();
    fx->Play();
    StepFor(0.1f);
    EXPECT_GT(button->LocalScale().x, 1.0f) << "pulsing";
    // 0.25 s have passed in all, half of the sweep. The shine travels from one height above (150)
    // to one height below (-150), so its middle is at 0.
    StepFor(0.15f);
    EXPECT_NEAR(shine->AnchoredPosition().y, 0.0f, 8.0f) << "half-way down at half the time";
    // Brings the total to 0.55 s, just past the end of the sweep, when the shine rests at its last
    // position and the button is back at its normal scale.
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(shine->AnchoredPosition().y, -150.0f) << "one height below";
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
    // Switching the node off and on must return the shine to its start, or it would stay where the
    // last sweep left it.
    shine->SetActive(false);
    shine->SetActive(true);
    EXPECT_FLOAT_EQ(shine->AnchoredPosition().y, 150.0f) << "enabled again at the top";
}

TEST(CompassQuarters, QuartersOfAThousandPixelImage) {
    const Vector2 size{1000.0f, 1000.0f};
    // Quarters are numbered row by row: 0 and 1 for small y, 2 and 3 for large y, with the odd
    // ones on the right. The rows at 499 to 501 fix the borders: x = 500 belongs to the right
    // half, while y = 500 still belongs to the first row. So (500, 500) is quarter 1 and (500,
    // 501) is quarter 3.
    const std::pair<Vector2, std::int32_t> cases[] = {
        {{10.0f, 10.0f}, 0},
        {{900.0f, 10.0f}, 1},
        {{10.0f, 900.0f}, 2},
        {{900.0f, 900.0f}, 3},
        {{500.0f, 500.0f}, 1},
        {{499.0f, 501.0f}, 2},
        {{500.0f, 501.0f}, 3},
        {{499.0f, 500.0f}, 0},
    };
    for (const auto& [centre, quarter] : cases) {
        EXPECT_EQ(UICompassTip::QuarterOf(centre, size), quarter) << centre.x << ", " << centre.y;
    }
    // Quarters 0, 1 and 2 hold one difference each, so the tie is settled by the number.
    EXPECT_EQ(UICompassTip::BestQuarter({Difference(0, {10, 10}), Difference(1, {900, 10}), Difference(2, {10, 900})}, size), 0)
        << "a tie goes to the lower quarter";
    // Here (900, 900) and (800, 700) both fall in quarter 3, which beats the single difference in
    // quarter 0.
    EXPECT_EQ(UICompassTip::BestQuarter({Difference(0, {10, 10}), Difference(1, {900, 900}), Difference(2, {800, 700})}, size), 3);
    // A centre lies a quarter or three quarters of the way along each side: quarter 1 is right and
    // in the first row, giving 750 and 250.
    EXPECT_EQ(UICompassTip::QuarterCentre(1, size), (Vector2{750.0f, 250.0f}));
    EXPECT_EQ(UICompassTip::QuarterCentre(2, size), (Vector2{250.0f, 750.0f}));
}

TEST_F(BoostersTest, TheCompassHighlightsTheBusiestQuarterAndATapWhileItPulsesCostsNothing) {
    Level(2);
    Held("Compass").Set(2.0f);
    // The first two centres lie in quarter 1 and the third in quarter 2, so quarter 1 wins by two
    // to one.
    screen.open = {Difference(0, {900.0f, 100.0f}), Difference(1, {800.0f, 300.0f}), Difference(2, {100.0f, 900.0f})};
    Node* compassTemplate = Element(*canvas, "CompassTemplate");
    compassTemplate->AddComponent<CanvasGroup>();
    compassTemplate->AddComponent<CompassVisual>();
    compassTemplate->SetActive(false);
    auto* compass = Button<UICompassTip>("CompassButton", "Compass");
    compass->SetScreen(&screen);
    compass->SetCompassTemplate(compassTemplate);
    compass->Initialize();
    ASSERT_TRUE(compass->TryUseTip());
    EXPECT_EQ(compassSignals, 1);
    // One highlight per image. Its centre is that of quarter 1 and its sides are half of the
    // 1000-pixel image, so it covers exactly that quarter.
    ASSERT_EQ(screen.hints.size(), 2u);
    EXPECT_EQ(screen.hints[0].Center, (Vector2{750.0f, 250.0f})) << "quarter 1 holds two";
    EXPECT_EQ(screen.hints[0].Width, 500.0f);
    EXPECT_EQ(screen.hints[0].Height, 500.0f);
    EXPECT_EQ(Held("Compass").Amount(), 1.0f);

    // Two seconds fall inside the five one-second loops, so the highlight is alive and blocks
    // another use.
    StepFor(2.0f);
    EXPECT_TRUE(compass->IsVisualAlive());
    EXPECT_FALSE(compass->TryUseTip());
    EXPECT_EQ(Held("Compass").Amount(), 1.0f) << "nothing spent while it pulses";
    // Makes 5.6 s in all, past the five loops and the half second that follows them. The booster
    // can then be used again, and the last one held is spent.
    StepFor(3.6f);
    EXPECT_FALSE(compass->IsVisualAlive()) << "gone half a second after five one-second loops";
    EXPECT_TRUE(compass->TryUseTip());
    EXPECT_EQ(Held("Compass").Amount(), 0.0f);
}

TEST_F(BoostersTest, TheCompassPulsesFiveTimesEndingTransparent) {
    Node* node = Element(*canvas, "Compass");
    auto* group = node->AddComponent<CanvasGroup>();
    auto* visual = node->AddComponent<CompassVisual>();
    // The raw pointer dangles once the node is destroyed, so the last check asks this reference
    // instead.
    const NodeRef alive(node);
    visual->Show();
    std::vector<float> alphas;
    // Each pass samples the alpha in the middle of a loop and then plays the loop to its end, so
    // the five passes take five seconds.
    for (int i = 0; i < 5; ++i) {
        StepFor(0.5f);
        alphas.push_back(group->Alpha());
        StepFor(0.5f);
    }
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        EXPECT_NEAR(alphas[i], 0.5f, 0.05f) << "half-way through loop " << i;
    }
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-3f);
    EXPECT_FALSE(node->IsDestroying());
    // 5.55 s in all, just past the half second the node outlives its last loop.
    StepFor(0.55f);
    EXPECT_FALSE(alive.IsAlive()) << "destroyed half a second after the last loop";
}

// Adds a zoom button with its countdown and pinch hint, plus an input object the test feeds by
// hand. Queued events are picked up by BeginFrame, and the button reacts to them in the following
// Step.
class ZoomTest : public BoostersTest {
protected:
    UIZoomTip* Zoom() {
        Node* hint = Element(*canvas, "PinchHint");
        hint->SetActive(false);
        auto* zoom = Button<UIZoomTip>("ZoomButton", "Zoom");
        // The countdown panel is the parent of the seconds text; the last test relies on this to
        // reach the panel through timeText.
        Node* countdown = Element(zoom->GetNode(), "Countdown");
        timeText = Element(*countdown, "Seconds")->AddComponent<Text>();
        zoom->SetCountdown(timeText, countdown);
        zoom->SetZoomTutorial(hint);
        zoom->SetScreen(&screen);
        zoom->SetClock(&clock);
        zoom->SetInput(&input);
        zoom->Initialize();
        return zoom;
    }
    Node& ImageNode(std::size_t i) { return screen.images[i]->GetNode(); }

    Input input;
    Text* timeText = nullptr;
};

TEST_F(ZoomTest, LockedAtLevelTwo) {
    // Level 2 is the last locked level; the next test uses the same booster at level 3. A refused
    // use leaves the stock alone.
    Level(2);
    Held("Zoom").Set(1.0f);
    UIZoomTip* zoom = Zoom();
    EXPECT_FALSE(zoom->TryUseTip());
    EXPECT_EQ(Held("Zoom").Amount(), 1.0f);
    EXPECT_EQ(looks.group->Alpha(), 0.0f);
}

TEST_F(ZoomTest, AtLevelThreeItZoomsInOverASecondAndBackAfterTwentySecondsOfGameTime) {
    Level(3);
    Held("Zoom").Set(1.0f);
    UIZoomTip* zoom = Zoom();
    ASSERT_TRUE(zoom->TryUseTip());
    EXPECT_EQ(zoomSignals, 1);
    EXPECT_TRUE(zoom->IsUnderZoom());
    // Both badges are hidden while the zoom runs, whatever the stock, and come back when it ends.
    EXPECT_FALSE(looks.amountGroup->ActiveSelf());
    EXPECT_FALSE(looks.plusGroup->ActiveSelf());
    EXPECT_NE(zoom->ZoomTutorialInstance(), nullptr);
    // The scale grows from 1 to 1.5 within a second, so it is about 1.25 at the half.
    StepFor(0.5f);
    EXPECT_NEAR(ImageNode(0).LocalScale().x, 1.25f, 0.02f);
    // 1.1 s in all: the zoom-in is complete, and the 18.9 s left are shown as 19.
    StepFor(0.6f);
    EXPECT_FLOAT_EQ(ImageNode(0).LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(ImageNode(1).LocalScale().x, 1.5f);
    EXPECT_EQ(timeText->GetText(), "19");
    // Reaches 19.9 s, just short of the limit; the next 0.2 s cross it at 20.1 s.
    StepFor(18.8f);
    EXPECT_TRUE(zoom->IsUnderZoom());
    StepFor(0.2f);
    EXPECT_FALSE(zoom->IsUnderZoom()) << "20 s of game time";
    EXPECT_EQ(zoom->ZoomTutorialInstance(), nullptr);
    // Zooming back out takes a second too, so the scale is read after it has finished.
    StepFor(1.05f);
    EXPECT_FLOAT_EQ(ImageNode(0).LocalScale().x, 1.0f);
    EXPECT_TRUE(looks.plusGroup->ActiveSelf()) << "none left: the buy look is back";
    EXPECT_FALSE(zoom->TryUseTip()) << "none held, zoom's price asks for coins";
}

TEST_F(ZoomTest, PanningWhileZoomedKeepsThePictureInsideItsFrame) {
    Level(3);
    Held("Zoom").Set(1.0f);
    UIZoomTip* zoom = Zoom();
    ASSERT_TRUE(zoom->TryUseTip());
    // Lets the zoom-in finish, so that the limits are those of the full 1.5 scale.
    StepFor(1.1f);
    const Vector2 home = ImageNode(0).AnchoredPosition();
    // At 1.5 the 800-wide picture is 1200 wide, 400 more than its frame, or 200 on either side.
    // The requested move goes far beyond that and is cut to 200.
    zoom->Move({1000.0f, 0.0f});
    EXPECT_FLOAT_EQ(ImageNode(0).AnchoredPosition().x - home.x, 200.0f) << "800 wide at 1.5: at most 200";
    // Horizontally this stops at the other limit. Vertically 40 x 1.3 = 52, which stays below the
    // limit of 150 for a height of 600, so the factor shows up uncut.
    zoom->Move({-5000.0f, 40.0f});
    EXPECT_FLOAT_EQ(ImageNode(0).AnchoredPosition().x - home.x, -200.0f);
    EXPECT_FLOAT_EQ(ImageNode(0).AnchoredPosition().y - home.y, 52.0f) << "moves scaled by 1.3";
    // A drag with the pointer pans both images.
    input.QueuePointerDown({300.0f, 500.0f});
    input.BeginFrame();
    Step();
    // A drag of 20 pixels moves the picture by 20 x 1.3 = 26, away from the left limit where the
    // last move left it. Checking the second image shows that both follow.
    input.QueuePointerMove({320.0f, 500.0f});
    input.BeginFrame();
    Step();
    EXPECT_FLOAT_EQ(ImageNode(1).AnchoredPosition().x - home.x, -200.0f + 26.0f);
}

TEST_F(ZoomTest, APinchChangesTheZoomWhicheverWayTheFingersSpread) {
    Level(3);
    Held("Zoom").Set(1.0f);
    UIZoomTip* zoom = Zoom();
    ASSERT_TRUE(zoom->TryUseTip());
    StepFor(1.1f);
    // Two fingers side by side closing by 2 pixels: 0.1 per pixel of spread.
    input.QueuePointerMove({540.0f, 900.0f});
    input.QueuePinch(-2.0f);
    input.BeginFrame();
    Step();
    // The two pinches add up to 4 pixels: 1.5 - 4 x 0.1 = 1.1. No time has to pass, as the scale
    // follows the fingers directly.
    input.QueuePinch(-2.0f);
    input.BeginFrame();
    Step();
    EXPECT_NEAR(zoom->CurrentZoom(), 1.1f, 1e-3f) << "a horizontal pinch zooms out by 0.1 per pixel";
    EXPECT_EQ(zoom->ZoomTutorialInstance(), nullptr) << "the pinch hint goes with the first pinch";
    EXPECT_FLOAT_EQ(ImageNode(0).LocalScale().x, zoom->CurrentZoom());
}

TEST_F(ZoomTest, EachWheelNotchStepsTheZoomAsASmallPinchWould) {
    Level(3);
    Held("Zoom").Set(1.0f);
    UIZoomTip* zoom = Zoom();
    ASSERT_TRUE(zoom->TryUseTip());
    StepFor(1.1f);
    ASSERT_NEAR(zoom->CurrentZoom(), 1.5f, 1e-3f);
    // Taken from the booster's own constant and the pinch rate of 0.1 per pixel, so the
    // expectations below follow if the constant changes.
    const float step = UIZoomTip::WHEEL_PIXELS_PER_NOTCH * 0.1f;
    input.QueuePointerMove({540.0f, 900.0f});
    input.QueueWheel(-2.0f);
    input.BeginFrame();
    Step();
    EXPECT_EQ(input.TouchCount(), 0) << "the wheel is no pinch of its own";
    EXPECT_NEAR(zoom->CurrentZoom(), 1.5f - 2.0f * step, 1e-3f) << "two notches towards the user zoom out two steps";
    // One notch back from two steps out leaves the zoom one step below 1.5.
    input.QueueWheel(1.0f);
    input.BeginFrame();
    Step();
    EXPECT_NEAR(zoom->CurrentZoom(), 1.5f - step, 1e-3f);
    // A frame with nothing queued: the turn from the previous frame must not be applied a second
    // time.
    input.BeginFrame();
    Step();
    EXPECT_NEAR(zoom->CurrentZoom(), 1.5f - step, 1e-3f) << "a frame without a turn leaves it";
    // Five notches in from one step below would go well past 1.5, so the zoom stops at that value.
    input.QueueWheel(5.0f);
    input.BeginFrame();
    Step();
    EXPECT_NEAR(zoom->CurrentZoom(), 1.5f, 1e-3f) << "no further than the booster's factor";
}

TEST_F(ZoomTest, EveryPictureStartsUnzoomedAndASecondZoomIsRefused) {
    Level(3);
    Held("Zoom").Set(3.0f);
    UIZoomTip* zoom = Zoom();
    ASSERT_TRUE(zoom->TryUseTip());
    // The refusal comes while the first zoom is still running and costs nothing: of three held,
    // one has been spent.
    EXPECT_FALSE(zoom->TryUseTip());
    EXPECT_EQ(Held("Zoom").Amount(), 2.0f);
    StepFor(1.1f);
    // Gives the images a finished zoom and an offset, so the new picture really has something to
    // undo.
    zoom->Move({100.0f, 0.0f});
    // No Step follows, so the checks below hold only if the signal handler itself resets the
    // scale, the badges and the countdown.
    bus.Fire(GamePlayStartedSignal{});
    EXPECT_FALSE(zoom->IsUnderZoom());
    EXPECT_FLOAT_EQ(ImageNode(0).LocalScale().x, 1.0f) << "at once, without animation";
    EXPECT_TRUE(looks.amountGroup->ActiveSelf());
    EXPECT_FALSE(timeText->GetNode().Parent()->ActiveSelf()) << "the countdown is hidden";
}

} // namespace
} // namespace twinspot
