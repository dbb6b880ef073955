/*
 * Builds one leaderboard row and the tooltip set that its reward button uses. A row stacks its
 * alternative pictures in the same spots and hands them all to LeaderboardElement, which holds
 * them as lists. BuildTooltips produces the service and the shared reward content that Build takes
 * as arguments, so it has to run before rows that need them.
 */
#include "scenes/tournament/LeaderboardRowBuilder.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "economy/rewards/PopupRewardElement.h"
#include "scenes/common/RewardElementBuilder.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/tooltips/TooltipBase.h"
#include "ui/tooltips/TooltipsService.h"
#include "ui/tournament/LeaderboardElement.h"
#include "ui/tournament/TournamentRewardTooltipContent.h"

namespace twinspot::LeaderboardRowBuilder {
namespace {

using namespace SceneKit;

// Both counts are also sprite suffixes: raising one needs matching art, such as tournament_badge_4
// or reward_box_6.
constexpr int MEDALS = 3;
constexpr int REWARD_BOXES = 5;
constexpr Vector2 TOOLTIP_SIZE{700.0f, 260.0f};
// Centred at -270 and 700 wide, the balloon spans from -620 to 80, so most of it lies left of the
// origin.
constexpr float TOOLTIP_SHIFT_X = -270.0f;

// Raycasts are off so that a reward box does not block the button beneath it. A null sprite is
// used for the avatar, whose picture is not known at build time.
Image* Picture(Node& parent, const std::string& name, const std::shared_ptr<Sprite>& sprite, Vector2 anchor,
               Vector2 size, Vector2 position) {
    Image* image = Fill(*Place(parent, name, anchor, size, position), Color::White(), sprite);
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

// The frame node has no size and serves as the origin, while contentY moves the balloon up or down
// from it. The canvas group sits on the frame, above both balloon and content.
TooltipBase* Frame(Node& templates, UiArt& art, const char* name, float contentY) {
    Node* node = Place(templates, name, CENTER, {0.0f, 0.0f});
    auto* frame = node->AddComponent<TooltipBase>();
    frame->SetCanvas(node->AddComponent<CanvasGroup>());
    // The reward icons sit at the right end of their rows: the balloon opens to the left of its origin.
    Node* balloon = Place(*node, "Balloon", CENTER, TOOLTIP_SIZE, {TOOLTIP_SHIFT_X, contentY});
    Fill(*balloon, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);
    frame->SetContentContainer(Stretch(*balloon, "Content"));
    return frame;
}

} // namespace

LeaderboardElement* Build(Node& parent, UiArt& art, const std::string& name, TooltipsService* tooltips,
                          Node* tooltipContent) {
    Node* row = Place(parent, name, TOP, {ROW_WIDTH, ROW_HEIGHT}, {0.0f, 0.0f});
    Fill(*Stretch(*row, "Background", 0.0f, 6.0f, 0.0f, 6.0f), Color::White(), art.Get("panel"))
        ->SetRaycastTarget(false);
    // Created after the background and before the rest, with the same margins, so the gold tints
    // the panel without covering texts or pictures.
    Node* highlight = Stretch(*row, "Own", 0.0f, 6.0f, 0.0f, 6.0f);
    Fill(*highlight, SceneArt::GOLD.WithAlpha(0.55f), art.Get("panel"))->SetRaycastTarget(false);

    LeaderboardElement::Elements elements;
    // The list ends up with four entries in one spot: indices 0 to 2 are the medals and index 3 is
    // the plain badge with the place number. Keep the badge last.
    for (int i = 0; i < MEDALS; ++i) {
        elements.positions.push_back(&Picture(*row, "Medal" + std::to_string(i + 1),
                                              art.Get("tournament_badge_" + std::to_string(i + 1)), LEFT,
                                              {100.0f, 112.0f}, {20.0f, 0.0f})
                                          ->GetNode());
    }
    Node* plain = Place(*row, "PlaceBadge", LEFT, {100.0f, 100.0f}, {20.0f, 0.0f});
    Fill(*plain, SceneArt::PANEL_DARK, art.Get("panel_blue"))->SetRaycastTarget(false);
    elements.positions.push_back(plain);
    elements.placeText = Label(*Stretch(*plain, "Place"), "", 48.0f, TextAlignment::MiddleCenter);

    elements.avatar = Picture(*row, "Avatar", nullptr, LEFT, {112.0f, 112.0f}, {140.0f, 0.0f});
    elements.nameText = Label(*Place(*row, "Name", LEFT, {380.0f, 100.0f}, {270.0f, 0.0f}), "", 46.0f,
                              TextAlignment::MiddleLeft, SceneArt::INK);
    elements.scoreText = Label(*Place(*row, "Score", RIGHT, {150.0f, 100.0f}, {-140.0f, 0.0f}), "", 50.0f,
                               TextAlignment::MiddleRight, SceneArt::INK);

    // The button itself is invisible and serves as the touch area; what the player sees are the
    // boxes stacked inside it.
    Button* reward = MakeButton(*row, name + "Reward", "", RIGHT, {110.0f, 110.0f}, {-16.0f, 0.0f},
                                Color::White().WithAlpha(0.0f));
    for (int i = 0; i < REWARD_BOXES; ++i) {
        elements.rewards.push_back(&Picture(reward->GetNode(), "Box" + std::to_string(i + 1),
                                            art.Get("reward_box_" + std::to_string(i + 1)), CENTER, {110.0f, 100.0f},
                                            {})
                                        ->GetNode());
    }
    elements.rewardButton = reward;
    elements.ownHighlight = highlight;

    auto* element = row->AddComponent<LeaderboardElement>();
    element->SetElements(elements);
    element->SetTooltip(tooltips, tooltipContent);
    // The row is returned switched off, so whoever fills it must also activate it.
    row->SetActive(false);
    return element;
}

// Returns the service and hands the reward content back through the content reference. The canvas
// node must already carry its Canvas component, which is looked up below.
TooltipsService* BuildTooltips(Node& canvas, Node& templates, UiArt& art, Node*& content) {
    // The top frame hangs below its origin, the bottom one stands above it.
    TooltipBase* top = Frame(templates, art, "TooltipTop", -190.0f);
    // With a height of 260 and a centre at 190, the balloon spans 60 to 320, which keeps a gap of
    // 60 to the origin; the top frame mirrors this.
    TooltipBase* bottom = Frame(templates, art, "TooltipBottom", 190.0f);

    content = Stretch(templates, "RewardTooltip");
    Node* items = Stretch(*content, "Items");
    Node* itemTemplate = &RewardElementBuilder::Build(*content, art, "RewardItem", CENTER, {}, 150.0f)->GetNode();
    // Only a pattern for the reward items, kept beside the "Items" node and not inside it.
    itemTemplate->SetActive(false);
    content->AddComponent<TournamentRewardTooltipContent>()->SetElements(itemTemplate, items);

    Node* host = Stretch(canvas, "Tooltips");
    auto* service = host->AddComponent<TooltipsService>();
    service->SetParentCanvas(canvas.GetComponent<Canvas>());
    // Bottom comes first, the reverse of the building order above. Both have the same type, so the
    // compiler would not notice a swap.
    service->SetTemplates(bottom, top);
    return service;
}

} // namespace twinspot::LeaderboardRowBuilder
