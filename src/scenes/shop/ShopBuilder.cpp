/*
 * Builds four windows as node trees under a single canvas and connects them to their window
 * components. The three shop windows start from MakeFrame, which supplies the parts they share,
 * while the test store lays out its own smaller panel. Offer cards are built once as switched-off
 * templates and handed to the window. Each window follows the same order: nodes first, then the
 * component with its parts, then injection, then the button clicks, and Initialize last. Price and
 * amount labels start empty here, and the components receive pointers to them.
 */
#include "scenes/shop/ShopBuilder.h"

#include <array>
#include <string>

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/shop/BoostCountItem.h"
#include "ui/shop/BoosterOfferElement.h"
#include "ui/shop/ComplexBankElement.h"
#include "ui/shop/ShowMoreElement.h"
#include "ui/shop/SimpleBankElement.h"
#include "ui/shop/UIBoosterShop.h"
#include "ui/shop/UIPreBoosterShop.h"
#include "ui/shop/UITestStoreWindow.h"
#include "ui/shop/UiCoinShopView.h"
#include "ui/shop/UiPreOfferElement.h"

namespace twinspot::ShopBuilder {
namespace {

using namespace SceneKit;

// One order serves the whole canvas, so it ranks the shop against other canvases only; which shop
// window covers which depends on the order of the calls in Build.
constexpr int SORTING_ORDER = 30;
constexpr Color SHADE = Color::Rgb(8, 14, 30);
constexpr Color CARD = Color::Rgb(255, 250, 240);
constexpr Color RIBBON = Color::Rgb(226, 72, 60);
// SHADE has no transparency of its own. The three shop windows get this limit through SetTiming,
// whereas the test store fixes its backdrop at 0.6.
constexpr float MAX_ALPHA = 0.78f;
constexpr float APPEAR_TIME = 0.2f;
constexpr float DISAPPEAR_TIME = 0.15f;

// The picture ignores raycasts, so a coin drawn on a buy button does not swallow the tap meant for
// that button. With the aspect kept, size is a box to fit into and not the exact drawn size.
Image* Icon(Node& parent, UiArt& art, const char* name, const char* sprite, Vector2 anchor, Vector2 size,
            Vector2 position = {}) {
    Image* icon = Fill(*Place(parent, name, anchor, size, position), Color::White(), art.Get(sprite));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    return icon;
}

// The text starts empty and wraps inside the given box, so long translations grow downwards in
// lines instead of running out sideways. Callers that need a single line switch wrapping off
// afterwards or use Label directly.
Text* Line(Node& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
           Color color = SceneArt::INK, TextAlignment alignment = TextAlignment::MiddleCenter) {
    Text* text = Label(*Place(parent, name, anchor, size, position), "", fontSize, alignment, color);
    text->SetWrapping(true);
    return text;
}

// A text that follows its localisation key (and the language).
void Localised(Text& text, const char* key) {
    // Each call adds another component to the text's node, so call it once per text.
    text.GetNode().AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
}

// The parts every shop window has: the view over the whole screen with its backdrop (which takes the taps
// the window does not), the panel, the header and the message line; the close button closes it.
struct Frame {
    Node* root = nullptr;
    // MakeFrame leaves description unset. A window that wants one must fill it in before it calls
    // SetElements, as BuildBoosterShop does.
    ShopWindowBase::Elements elements;
    // Kept apart from elements because each builder connects it to the Close method of its own
    // window class.
    Button* close = nullptr;
};

// Sizes of the header and message follow the panel's width: a panel 1000 wide gets a header of 760
// and a message of 920. The view is a child of root, so the window component on root stays
// separate from the node that holds the visible parts.
Frame MakeFrame(Node& canvas, UiArt& art, const char* name, Vector2 panelSize) {
    Frame frame;
    frame.root = Stretch(canvas, name);
    Node* view = Stretch(*frame.root, "View");
    // The backdrop must be created before the panel, because later siblings draw on top. Its
    // raycasts stay on, unlike those of the icons and cards.
    Image* backdrop = Fill(*Stretch(*view, "Backdrop"), SHADE);
    Node* panel = Place(*view, "Panel", CENTER, panelSize);
    Fill(*panel, SceneArt::PANEL, art.Get("panel"));
    frame.elements.view = view;
    frame.elements.panel = panel;
    frame.elements.backdrop = backdrop;
    frame.elements.header = Line(*panel, "Header", TOP, {panelSize.x - 240.0f, 120.0f}, {0.0f, -40.0f}, 72.0f);
    frame.elements.message = Line(*panel, "Message", BOTTOM, {panelSize.x - 80.0f, 130.0f}, {0.0f, 30.0f}, 44.0f,
                                  Color::Rgb(150, 40, 30));
    // The window's name is the prefix of the button's node name, so "CoinShop" gives
    // "CoinShopClose". Renaming a window therefore renames its close button too.
    frame.close = MakeButton(*panel, std::string(name) + "Close", "✕", TOP_RIGHT, {110.0f, 110.0f}, {-20.0f, -20.0f},
                             Color::White(), art.Get("button_red"), 60.0f);
    return frame;
}

// The player's coins with an add-coins button when the window sells for coins.
Text* CoinsRow(Node& panel, UiArt& art, const char* name, Vector2 position, Button** add) {
    // Pass null for add to get a row without the button, as the coin shop does. Otherwise the new
    // button is written to *add and named after the row, for example "BoosterShopCoinsAdd".
    Node* row = Place(panel, name, TOP, {420.0f, 100.0f}, position);
    Fill(*row, SceneArt::PANEL_DARK.WithAlpha(0.12f))->SetRaycastTarget(false);
    Icon(*row, art, "CoinIcon", "icon_coin", LEFT, {90.0f, 90.0f}, {10.0f, 0.0f});
    Text* coins = Line(*row, "Coins", CENTER, {220.0f, 90.0f}, {10.0f, 0.0f}, 54.0f);
    if (add != nullptr) {
        *add = MakeButton(*row, std::string(name) + "Add", "+", RIGHT, {90.0f, 90.0f}, {-5.0f, 0.0f}, Color::White(),
                          art.Get("button_green"), 64.0f);
    }
    return coins;
}

// The offset of -10 and 14 lets the ribbon stick out past the card's top left corner. The node is
// returned and the text comes back through label, so the owner can hide the whole ribbon as well
// as change its words.
Node* Ribbon(Node& parent, Text** label, Vector2 size) {
    Node* node = Place(parent, "Label", TOP_LEFT, size, {-10.0f, 14.0f});
    Fill(*node, RIBBON)->SetRaycastTarget(false);
    *label = Label(*Place(*node, "Text", CENTER, size), "", 32.0f, TextAlignment::MiddleCenter, Color::White());
    return node;
}

// A small icon with a number, used as the template for the boosts listed in a complex offer's two
// rows.
Node* CountItemTemplate(Node& parent, UiArt& art) {
    Node* item = Place(parent, "CountItem", CENTER, {170.0f, 80.0f});
    Image* icon = Icon(*item, art, "Icon", "icon_aim", LEFT, {70.0f, 70.0f});
    Text* count = Line(*item, "Count", RIGHT, {100.0f, 80.0f}, {}, 46.0f, SceneArt::INK, TextAlignment::MiddleLeft);
    // Sprites are told apart by position alone: aim, compass, zoom, energy. The other elements in
    // this file take similar lists in different orders, so don't copy one list over another.
    item->AddComponent<BoostCountItem>()->SetParts(
        icon, count, {art.Get("icon_aim"), art.Get("icon_compass"), art.Get("icon_zoom"), art.Get("icon_energy")});
    item->SetActive(false);
    return item;
}

// A wide card with the pack picture and buy button on the left and the contents on the right. The
// right side is stacked by hand in a height of 340: title from 15 to 85, coins to 165, the first
// row from 170 to 250 and the second to 330. Making one of them taller means moving those below
// it.
Node* ComplexTemplate(Node& holder, UiArt& art) {
    Node* root = Place(holder, "ComplexOffer", TOP, {940.0f, 340.0f});
    Fill(*root, CARD, art.Get("panel"))->SetRaycastTarget(false);
    ComplexBankElement::Parts parts;
    parts.icon = Icon(*root, art, "PackIcon", "reward_box_1", TOP_LEFT, {200.0f, 200.0f}, {50.0f, -25.0f});
    parts.buy = MakeButton(*root, "ComplexBuy", "", BOTTOM_LEFT, {270.0f, 100.0f}, {15.0f, 15.0f}, Color::White(),
                           art.Get("button_green"));
    // The button is made with an empty caption and gets its own text child, so that the element
    // can hold a pointer to the price.
    parts.price = Line(parts.buy->GetNode(), "Price", CENTER, {260.0f, 100.0f}, {}, 50.0f, Color::White());
    parts.title = Line(*root, "Title", TOP_RIGHT, {620.0f, 70.0f}, {-20.0f, -15.0f}, 52.0f);
    Node* coins = Place(*root, "CoinsRow", TOP_RIGHT, {620.0f, 80.0f}, {-20.0f, -85.0f});
    Icon(*coins, art, "CoinIcon", "icon_coin", LEFT, {80.0f, 80.0f}, {110.0f, 0.0f});
    parts.coins = Line(*coins, "Coins", CENTER, {360.0f, 90.0f}, {40.0f, 0.0f}, 60.0f);
    parts.firstRow = Place(*root, "FirstRow", TOP_RIGHT, {620.0f, 80.0f}, {-20.0f, -170.0f});
    parts.secondRow = Place(*root, "SecondRow", TOP_RIGHT, {620.0f, 80.0f}, {-20.0f, -250.0f});
    parts.countTemplate = CountItemTemplate(*root, art);
    parts.labelNode = Ribbon(*root, &parts.label, {400.0f, 60.0f});
    // Six slots share five pictures: indices 4 and 5 both show reward_box_5. Keep the list at six
    // when changing the art.
    parts.packIcons = {art.Get("reward_box_1"), art.Get("reward_box_2"), art.Get("reward_box_3"),
                       art.Get("reward_box_4"), art.Get("reward_box_5"), art.Get("reward_box_5")};
    root->AddComponent<ComplexBankElement>()->SetParts(parts);
    root->SetActive(false);
    return root;
}

// Half-width card for a plain coin pack. Its size of 450 by 290 is tied to the group row in
// BuildCoinShop and to the show-more card.
Node* SimpleTemplate(Node& holder, UiArt& art) {
    Node* root = Place(holder, "SimpleOffer", CENTER, {450.0f, 290.0f});
    Fill(*root, CARD, art.Get("panel"))->SetRaycastTarget(false);
    SimpleBankElement::Parts parts;
    Icon(*root, art, "CoinIcon", "icon_coin", TOP, {100.0f, 100.0f}, {0.0f, -25.0f});
    parts.coins = Line(*root, "Coins", TOP, {420.0f, 70.0f}, {0.0f, -125.0f}, 58.0f);
    parts.buy = MakeButton(*root, "SimpleBuy", "", BOTTOM, {300.0f, 90.0f}, {0.0f, 15.0f}, Color::White(),
                           art.Get("button_green"));
    parts.price = Line(parts.buy->GetNode(), "Price", CENTER, {290.0f, 90.0f}, {}, 48.0f, Color::White());
    parts.labelNode = Ribbon(*root, &parts.label, {380.0f, 56.0f});
    root->AddComponent<SimpleBankElement>()->SetParts(parts);
    root->SetActive(false);
    return root;
}

// Has the same size as a simple offer, so it can stand in a simple offer's place within a group.
Node* ShowMoreTemplate(Node& holder, UiArt& art) {
    Node* root = Place(holder, "ShowMore", CENTER, {450.0f, 290.0f});
    Fill(*root, CARD.WithAlpha(0.6f), art.Get("panel"))->SetRaycastTarget(false);
    Button* button = MakeButton(*root, "ShowMoreButton", "", CENTER, {380.0f, 180.0f}, {}, Color::White(),
                                art.Get("button_blue"));
    Text* caption = Line(button->GetNode(), "Text", CENTER, {360.0f, 190.0f}, {}, 50.0f, Color::White());
    // The English words are set before the localisation component is added, so they cannot
    // overwrite what it writes.
    caption->SetText("More offers");
    Localised(*caption, "coin_shop.more.offers");
    root->AddComponent<ShowMoreElement>()->SetButton(button);
    root->SetActive(false);
    return root;
}

// The one shop window here with a scrolling list, and the one whose coins row has no add button,
// since it is itself the place that sells coins.
void BuildCoinShop(Node& canvas, UiArt& art, Container& container) {
    Frame frame = MakeFrame(canvas, art, "CoinShop", {1000.0f, 1760.0f});
    Node& panel = *frame.elements.panel;
    Text* coins = CoinsRow(panel, art, "CoinShopCoins", {0.0f, -170.0f}, nullptr);

    Node* viewport = Place(panel, "Offers", TOP, {960.0f, 1310.0f}, {0.0f, -285.0f});
    // A fully transparent fill gives the viewport a surface for touches. The cards turn their own
    // raycasts off, so a drag that starts on a card can reach the scroll area behind it.
    Fill(*viewport, Color::White().WithAlpha(0.0f));
    viewport->AddComponent<RectMask>();
    // Starts with no height because no offers exist yet; the window is handed both content and
    // scroll through SetContent.
    Node* content = Place(*viewport, "Content", TOP, {960.0f, 0.0f});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);

    // Templates live outside the content node, so they are not counted among the scrolled offers.
    Node* templates = Place(panel, "Templates", CENTER, {0.0f, 0.0f});
    UiCoinShopView::Templates parts;
    parts.complexOffer = ComplexTemplate(*templates, art);
    parts.simpleOffer = SimpleTemplate(*templates, art);
    // A group is 940 wide, so two cards of 450 fit side by side with 40 to spare; its height of
    // 290 matches theirs.
    parts.verticalGroup = Place(*templates, "Group", TOP, {940.0f, 290.0f});
    parts.verticalGroup->SetActive(false);
    parts.showMore = ShowMoreTemplate(*templates, art);

    auto* window = frame.root->AddComponent<UiCoinShopView>();
    window->SetTiming(MAX_ALPHA, APPEAR_TIME, DISAPPEAR_TIME);
    window->SetTemplates(parts);
    window->SetContent(content, scroll);
    window->SetCoinsText(coins);
    window->SetElements(frame.elements);
    // Injection comes after the setters and before Initialize, so the window has both its nodes
    // and its services when it starts.
    container.Inject(*window);
    frame.close->OnClick().Add(window, &UiCoinShopView::Close).Release();
    window->Initialize();
}

// Card for one booster offer. The buy button's coin takes 20 to 100 and the cost begins at 100, so
// widening either makes them overlap.
Node* BoosterOfferTemplate(Node& holder, UiArt& art) {
    Node* root = Place(holder, "BoosterOffer", TOP, {940.0f, 210.0f});
    Fill(*root, CARD, art.Get("panel"))->SetRaycastTarget(false);
    BoosterOfferElement::Parts parts;
    parts.icon = Icon(*root, art, "Icon", "icon_aim", LEFT, {150.0f, 150.0f}, {30.0f, 0.0f});
    parts.amount = Line(*root, "Amount", LEFT, {300.0f, 120.0f}, {200.0f, 0.0f}, 72.0f);
    // Lies over the same area as the amount, so the two are alternatives: a plain count or the
    // title and description of an unlimited offer.
    parts.unlimited = Place(*root, "Unlimited", LEFT, {420.0f, 190.0f}, {185.0f, 0.0f});
    parts.unlimitedTitle =
        Label(*Place(*parts.unlimited, "Title", TOP, {420.0f, 60.0f}), "", 34.0f, TextAlignment::MiddleCenter, SceneArt::INK);
    parts.unlimitedTitle->SetWrapping(false);
    parts.unlimitedDescription = Line(*parts.unlimited, "Description", BOTTOM, {420.0f, 125.0f}, {}, 25.0f);
    parts.buy = MakeButton(*root, "BoosterBuy", "", RIGHT, {300.0f, 120.0f}, {-30.0f, 0.0f}, Color::White(),
                           art.Get("button_green"));
    Icon(parts.buy->GetNode(), art, "CoinIcon", "icon_coin", LEFT, {80.0f, 80.0f}, {20.0f, 0.0f});
    parts.cost = Line(parts.buy->GetNode(), "Cost", CENTER, {180.0f, 110.0f}, {40.0f, 0.0f}, 56.0f, Color::White());
    // Order here is energy, zoom, aim, compass, then the unlimited energy picture in the fifth
    // slot.
    parts.icons = {art.Get("icon_energy"), art.Get("icon_zoom"), art.Get("icon_aim"), art.Get("icon_compass"),
                   art.Get("icon_energy_unlimited")};
    root->AddComponent<BoosterOfferElement>()->SetParts(parts);
    root->SetActive(false);
    return root;
}

// Sells a single booster kind at a time, with the icon and description above the offers.
void BuildBoosterShop(Node& canvas, UiArt& art, Container& container) {
    Frame frame = MakeFrame(canvas, art, "BoosterShop", {1000.0f, 1560.0f});
    Node& panel = *frame.elements.panel;
    Image* icon = Icon(panel, art, "BoosterIcon", "icon_aim", TOP, {200.0f, 200.0f}, {0.0f, -160.0f});
    frame.elements.description = Line(panel, "Description", TOP, {900.0f, 150.0f}, {0.0f, -370.0f}, 42.0f);
    Button* addCoins = nullptr;
    Text* coins = CoinsRow(panel, art, "BoosterShopCoins", {0.0f, -530.0f}, &addCoins);
    // There is no mask or scrolling here: three cards of 210 take 630 of the 700, and a fourth
    // would not fit.
    Node* offers = Place(panel, "Offers", TOP, {940.0f, 700.0f}, {0.0f, -660.0f});
    Node* offerTemplate = BoosterOfferTemplate(panel, art);

    auto* window = frame.root->AddComponent<UIBoosterShop>();
    window->SetTiming(MAX_ALPHA, APPEAR_TIME, DISAPPEAR_TIME);
    window->SetOfferTemplate(offerTemplate);
    window->SetOfferContainer(offers);
    window->SetCoinsText(coins);
    window->SetHeaderIcon(icon, {art.Get("icon_energy"), art.Get("icon_zoom"), art.Get("icon_aim"), art.Get("icon_compass")});
    window->SetElements(frame.elements);
    container.Inject(*window);
    frame.close->OnClick().Add(window, &UIBoosterShop::Close).Release();
    addCoins->OnClick().Add([window] { window->PressAddCoinsButton(); }).Release();
    window->Initialize();
}

// Overview card for one booster, with the player's balance next to the add button.
Node* PreOfferTemplate(Node& holder, UiArt& art) {
    Node* root = Place(holder, "PreOffer", TOP, {940.0f, 240.0f});
    Fill(*root, CARD, art.Get("panel"))->SetRaycastTarget(false);
    UiPreOfferElement::Parts parts;
    parts.icon = Icon(*root, art, "Icon", "icon_energy", LEFT, {150.0f, 150.0f}, {25.0f, 0.0f});
    parts.title = Line(*root, "Title", TOP_LEFT, {480.0f, 70.0f}, {200.0f, -15.0f}, 48.0f, SceneArt::INK,
                       TextAlignment::MiddleLeft);
    parts.description = Line(*root, "Description", BOTTOM_LEFT, {480.0f, 150.0f}, {200.0f, 8.0f}, 27.0f, SceneArt::INK,
                             TextAlignment::MiddleLeft);
    parts.balance = Line(*root, "Balance", RIGHT, {120.0f, 100.0f}, {-150.0f, 0.0f}, 60.0f);
    parts.add = MakeButton(*root, "PreOfferAdd", "+", RIGHT, {110.0f, 110.0f}, {-25.0f, 0.0f}, Color::White(),
                           art.Get("button_green"), 70.0f);
    root->AddComponent<UiPreOfferElement>()->SetParts(parts);
    root->SetActive(false);
    return root;
}

void BuildPreBoosterShop(Node& canvas, UiArt& art, Container& container) {
    Frame frame = MakeFrame(canvas, art, "PreBoosterShop", {1000.0f, 1460.0f});
    Node& panel = *frame.elements.panel;
    Button* addCoins = nullptr;
    Text* coins = CoinsRow(panel, art, "PreBoosterShopCoins", {0.0f, -170.0f}, &addCoins);
    // Four cards of 240 need 960, which leaves 40 for all the gaps between them.
    Node* elements = Place(panel, "Elements", TOP, {940.0f, 1000.0f}, {0.0f, -300.0f});
    Node* elementTemplate = PreOfferTemplate(panel, art);

    auto* window = frame.root->AddComponent<UIPreBoosterShop>();
    window->SetTiming(MAX_ALPHA, APPEAR_TIME, DISAPPEAR_TIME);
    window->SetElementTemplate(elementTemplate);
    window->SetElementContainer(elements);
    // This order, energy, aim, compass, zoom, differs from the header icons in BuildBoosterShop.
    window->SetIcons({art.Get("icon_energy"), art.Get("icon_aim"), art.Get("icon_compass"), art.Get("icon_zoom")});
    window->SetCoinsText(coins);
    window->SetElements(frame.elements);
    container.Inject(*window);
    frame.close->OnClick().Add(window, &UIPreBoosterShop::Close).Release();
    addCoins->OnClick().Add([window] { window->PressAddCoinsButton(); }).Release();
    window->Initialize();
}

// Does not use MakeFrame: there is no close button and no timing is set, so the window is left
// through Buy or Cancel.
void BuildTestStore(Node& canvas, UiArt& art, Container& container) {
    Node* root = Stretch(canvas, "TestStoreWindow");
    Node* view = Stretch(*root, "View");
    Fill(*Stretch(*view, "Backdrop"), SHADE.WithAlpha(0.6f));
    Node* panel = Place(*view, "Panel", CENTER, {880.0f, 940.0f});
    Fill(*panel, Color::White(), art.Get("panel"));
    UITestStoreWindow::Parts parts;
    parts.view = view;
    parts.header = Line(*panel, "Header", TOP, {800.0f, 110.0f}, {0.0f, -40.0f}, 66.0f);
    parts.product = Line(*panel, "Product", TOP, {800.0f, 90.0f}, {0.0f, -180.0f}, 52.0f);
    parts.price = Line(*panel, "Price", TOP, {800.0f, 110.0f}, {0.0f, -280.0f}, 80.0f, Color::Rgb(40, 120, 60));
    parts.notice = Line(*panel, "Notice", TOP, {800.0f, 140.0f}, {0.0f, -420.0f}, 44.0f, Color::Rgb(150, 40, 30));
    parts.state = Line(*panel, "State", TOP, {800.0f, 90.0f}, {0.0f, -570.0f}, 44.0f);
    // Both buttons share one parent, so the window can show or hide the pair through a single
    // node.
    parts.buttons = Place(*panel, "Buttons", BOTTOM, {800.0f, 140.0f}, {0.0f, 50.0f});
    Button* buy = MakeButton(*parts.buttons, "TestStoreBuyButton", "", LEFT, {370.0f, 140.0f}, {}, Color::White(),
                             art.Get("button_green"));
    Text* buyText = Line(buy->GetNode(), "Text", CENTER, {350.0f, 130.0f}, {}, 56.0f, Color::White());
    buyText->SetText("Buy");
    Localised(*buyText, "test_store.buy");
    Button* cancel = MakeButton(*parts.buttons, "TestStoreCancelButton", "", RIGHT, {370.0f, 140.0f}, {}, Color::White(),
                                art.Get("button_red"));
    Text* cancelText = Line(cancel->GetNode(), "Text", CENTER, {350.0f, 130.0f}, {}, 56.0f, Color::White());
    cancelText->SetText("Cancel");
    Localised(*cancelText, "test_store.cancel");

    auto* window = root->AddComponent<UITestStoreWindow>();
    window->SetParts(parts);
    container.Inject(*window);
    buy->OnClick().Add(window, &UITestStoreWindow::OnBuyClick).Release();
    cancel->OnClick().Add(window, &UITestStoreWindow::OnCancelClick).Release();
    window->Initialize();
}

} // namespace

// Windows are injected and initialised during this call, so the services they ask for must already
// be in the container.
void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    Node* canvas = stage.CreateRoot("ShopCanvas");
    scene.Adopt(canvas);
    canvas->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);
    // Later windows draw over earlier ones: a booster shop opened from the overview, the coin shop over
    // both, and the store's own window over everything.
    BuildPreBoosterShop(*canvas, art, container);
    BuildBoosterShop(*canvas, art, container);
    BuildCoinShop(*canvas, art, container);
    BuildTestStore(*canvas, art, container);
}

} // namespace twinspot::ShopBuilder
