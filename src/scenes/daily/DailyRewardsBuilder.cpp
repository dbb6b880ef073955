/*
 * Builds the daily-reward window as a node tree under the given canvas and hands its parts to one
 * window component. Build lays down the shade, the panel, the progress bar and the cards, then
 * injects the component, passes the parts in through setters, hides the view and only then
 * initialises it. The helpers create nodes and return pointers to what they built. As a last step
 * the window is offered to the map's popups, if the container has them.
 */
#include "scenes/daily/DailyRewardsBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "economy/currencies/CurrencyConstants.h"
#include "engine/anchors/Anchor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/daily/DailyRewardsSystem.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/windows/MapPopups.h"

namespace twinspot::DailyRewardsBuilder {
namespace {

using namespace SceneKit;

constexpr Color SHADE = Color::Rgb(8, 14, 30, 210);
constexpr Vector2 PANEL_SIZE{1000.0f, 1360.0f};
constexpr Vector2 CARD_SIZE{250.0f, 300.0f};
constexpr float CARD_GAP = 20.0f;
// A slot holds a 52-wide icon and a count box of 118 - 54 = 64, so the two take 116 of its 118
// width.
constexpr Vector2 SLOT_SIZE{118.0f, 68.0f};
constexpr std::size_t SLOTS_PER_CARD = 6;
constexpr float BAR_HEIGHT = 960.0f;

// The text starts empty and gets its words from the localisation component, so callers pass a key
// and not a caption.
Text* Localised(Node& parent, const char* name, const char* key, float size, Vector2 anchor, Vector2 box,
                Vector2 position, Color color) {
    Node* node = Place(parent, name, anchor, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    node->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    return text;
}

// Raycasts are off so that an icon does not take a tap meant for the shade. The aspect is kept so
// that a sprite that is not square fits its box undistorted.
Image* Icon(Node& parent, UiArt& art, const char* name, const char* sprite, Vector2 anchor, Vector2 size,
            Vector2 position) {
    Image* icon = Fill(*Place(parent, name, anchor, size, position), Color::White(), art.Get(sprite));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    return icon;
}

DailyRewardCard* BuildCard(Node& cards, UiArt& art, std::size_t index, Vector2 position,
                           const std::map<std::string, std::shared_ptr<Sprite>>& icons) {
    Node* node = Place(cards, "DailyRewardCard" + std::to_string(index + 1), TOP_LEFT, CARD_SIZE, position);
    Image* background = Fill(*node, Color::White(), art.Get("panel"));
    background->SetRaycastTarget(false);
    Text* title = Label(*Place(*node, "Title", TOP, {CARD_SIZE.x, 60.0f}, {0.0f, -8.0f}), "", 40.0f,
                        TextAlignment::MiddleCenter, SceneArt::INK);
    // Takes the same rectangle as the plain title, so the two would overprint if both showed; the
    // card receives them through separate setters.
    Node* today = Place(*node, "TitleToday", TOP, {CARD_SIZE.x, 60.0f}, {0.0f, -8.0f});
    Localised(*today, "Text", "daily_rewards.today", 40.0f, CENTER, {CARD_SIZE.x, 60.0f}, {}, SceneArt::INK);
    Node* closed = &Icon(*node, art, "ClosedBox", "reward_box_1", CENTER, {170.0f, 170.0f}, {0.0f, -24.0f})->GetNode();

    Node* rewards = Place(*node, "Rewards", BOTTOM, {CARD_SIZE.x, CARD_SIZE.y - 70.0f});
    std::vector<DailyRewardCard::RewardItem> items;
    for (std::size_t i = 0; i < SLOTS_PER_CARD; ++i) {
        // The slots are all created on the same spot, the centre of the rewards area; the card
        // gets their spacing further down.
        Node* slot = Place(*rewards, "Reward" + std::to_string(i + 1), CENTER, SLOT_SIZE);
        DailyRewardCard::RewardItem item;
        item.root = slot;
        item.icon = Icon(*slot, art, "Icon", "icon_coin", LEFT, {52.0f, 52.0f}, {0.0f, 0.0f});
        Text* count = Label(*Place(*slot, "Count", RIGHT, {SLOT_SIZE.x - 54.0f, SLOT_SIZE.y}), "", 30.0f,
                            TextAlignment::MiddleLeft, SceneArt::INK);
        count->SetWrapping(false);
        item.count = count;
        item.acceptedIcon = &Icon(*slot, art, "Accepted", "icon_check", BOTTOM_LEFT, {30.0f, 30.0f}, {36.0f, 0.0f})
                                 ->GetNode();
        items.push_back(std::move(item));
    }
    auto* card = node->AddComponent<DailyRewardCard>();
    card->SetBackground(background);
    card->SetTitle(title);
    card->SetTitleToday(today);
    card->SetClosedItem(closed);
    card->SetRewardItems(std::move(items));
    card->SetIcons(icons);
    // One step is a slot plus its gap, 124 by 72: two slots side by side then take 124 + 118 = 242
    // of the card's 250 width.
    card->SetSlotSpacing({SLOT_SIZE.x + 6.0f, SLOT_SIZE.y + 4.0f});
    return card;
}

std::vector<DailyRewardCard*> BuildCards(Node& panel, UiArt& art) {
    // Built once and passed to each card. A currency without an entry here leaves the cards no
    // sprite to find under its key.
    const std::map<std::string, std::shared_ptr<Sprite>> icons{
        {CurrencyConstants::SOFT, art.Get("icon_coin")}, {CurrencyConstants::ENERGY, art.Get("icon_energy")}, {CurrencyConstants::AIM, art.Get("icon_aim")}, {CurrencyConstants::COMPASS, art.Get("icon_compass")}, {CurrencyConstants::ZOOM, art.Get("icon_zoom")}, {CurrencyConstants::RATING, art.Get("icon_rating")}, {"Clock", art.Get("icon_clock")}};
    Node* cards = Place(panel, "Cards", TOP_RIGHT, {3.0f * CARD_SIZE.x + 2.0f * CARD_GAP, 3.0f * CARD_SIZE.y + 2.0f * CARD_GAP},
                        {-40.0f, -190.0f});
    std::vector<DailyRewardCard*> built;
    for (std::size_t i = 0; i < DailyRewardsSystem::CARD_COUNT; ++i) {
        const std::size_t row = i / 3;
        // The week's last card, alone on its row, stands in the middle.
        const std::size_t column = i == 6 ? 1 : i % 3;
        // Rows go down, so y turns negative: index 4 has row 1 and column 1 and sits at (270,
        // -320), while index 6 has row 2 and column 1 and sits at (270, -640).
        const Vector2 position{static_cast<float>(column) * (CARD_SIZE.x + CARD_GAP),
                               -static_cast<float>(row) * (CARD_SIZE.y + CARD_GAP)};
        built.push_back(BuildCard(*cards, art, i, position, icons));
    }
    return built;
}

// The vertical bar on the panel's left, filled from the bottom, with a milestone at each week's end.
std::vector<DailyRewardMilestoneItem*> BuildProgress(Node& panel, UiArt& art, Node*& fill, Node*& effect) {
    Node* frame = Place(panel, "MilestoneProgress", TOP_LEFT, {44.0f, BAR_HEIGHT}, {70.0f, -230.0f});
    Fill(*frame, SceneArt::PANEL_DARK, art.Get("panel"))->SetRaycastTarget(false);
    fill = Stretch(*frame, "Fill", 6.0f, 6.0f, 6.0f, 6.0f);
    Fill(*fill, SceneArt::GOLD, art.Get("panel_blue"))->SetRaycastTarget(false);
    // Stretch ties the fill to all four sides. Moving both vertical anchors to the bottom edge
    // frees its height from the frame, so that progress can grow it upwards.
    fill->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // Hangs on the fill's top edge, raised by half its own height of 90, so it is centred on that
    // edge and rides up with it.
    effect = Place(*fill, "ProgressEffect", TOP, {90.0f, 90.0f}, {0.0f, 45.0f});
    Fill(*effect, SceneArt::GOLD.WithAlpha(0.6f), art.Get("trail_sparkle"))->SetRaycastTarget(false);

    std::vector<DailyRewardMilestoneItem*> milestones;
    for (std::int32_t i = 1; i <= DailyRewardProgress::MILESTONE_COUNT; ++i) {
        // The milestones divide the bar evenly: with four, the heights are 240, 480, 720 and 960,
        // the last at the very top. A milestone is placed by its bottom edge, hence the 50 taken
        // off below to centre its 100 height.
        const float y = BAR_HEIGHT * static_cast<float>(i) / static_cast<float>(DailyRewardProgress::MILESTONE_COUNT);
        Node* node = Place(*frame, "Milestone" + std::to_string(i), BOTTOM, {100.0f, 100.0f}, {0.0f, y - 50.0f});
        auto* milestone = node->AddComponent<DailyRewardMilestoneItem>();
        milestone->SetBoxImage(&Icon(*node, art, "BoxImage", "reward_box_1", CENTER, {100.0f, 100.0f}, {})->GetNode());
        milestone->SetAcceptedIcon(&Icon(*node, art, "AcceptedIcon", "icon_check", CENTER, {84.0f, 84.0f}, {})->GetNode());
        milestones.push_back(milestone);
    }
    return milestones;
}

} // namespace

DailyRewardsSystem* Build(Node& canvas, UiArt& art, Container& container) {
    Node* root = Stretch(canvas, "DailyRewardsWindow");
    Node* view = Stretch(*root, "View");
    Node* shade = Stretch(*view, "DailyRewardTapArea");
    Fill(*shade, SHADE);
    auto* tap = shade->AddComponent<Button>();
    // A press scale of 1 and a white pressed colour keep the full-screen shade from shrinking or
    // changing tint under a tap.
    tap->SetPressScale(1.0f);
    tap->SetPressedColor(Color::White());
    shade->AddComponent<Anchor>("DailyRewardTapArea");

    Node* panel = Place(*view, "Panel", CENTER, PANEL_SIZE, {0.0f, 40.0f});
    Fill(*panel, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);
    Localised(*panel, "Header", "daily_rewards.header", 76.0f, TOP, {900.0f, 120.0f}, {0.0f, -40.0f}, SceneArt::INK);
    Node* hint = Place(*view, "TapHint", BOTTOM, {1000.0f, 120.0f}, {0.0f, 110.0f});
    Localised(*hint, "Text", "daily_rewards.tap_to_collect", 60.0f, CENTER, {1000.0f, 120.0f}, {}, Color::White());

    Node* fill = nullptr;
    Node* effect = nullptr;
    auto milestones = BuildProgress(*panel, art, fill, effect);
    auto cards = BuildCards(*panel, art);

    // The component sits on the root and not on the view, so hiding the view below leaves its own
    // node active.
    auto* window = root->AddComponent<DailyRewardsSystem>();
    container.Inject(*window);
    window->SetWindow(view);
    window->SetCards(std::move(cards));
    window->SetMilestones(std::move(milestones));
    window->SetMilestoneProgress(fill);
    window->SetProgressEffect(effect);
    window->SetTapHint(hint);
    tap->OnClick().Add(window, &DailyRewardsSystem::OnTap).Release();
    view->SetActive(false);
    window->Initialize();
    // The popups are optional: without them the window is still built, just not offered. The
    // callback holds a Ref instead of the raw pointer and returns null once the window is gone, so
    // it may outlive the window.
    if (const auto popups = container.TryResolve<MapPopups>()) {
        popups->Register(MapPopups::DAILY_REWARD_ORDER, [held = Ref<DailyRewardsSystem>(window)]() -> WindowBase* {
            DailyRewardsSystem* daily = held.Get();
            return daily != nullptr ? daily->OfferOnMapEntry() : nullptr;
        });
    }
    return window;
}

} // namespace twinspot::DailyRewardsBuilder
