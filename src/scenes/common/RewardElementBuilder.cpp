/*
 * Builds one reward cell, an icon above its count, with the measurements derived from a single
 * size, and gives the element component its table of icons by reward kind.
 */
#include "scenes/common/RewardElementBuilder.h"

#include "economy/rewards/PopupRewardElement.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"

namespace twinspot::RewardElementBuilder {

using namespace SceneKit;

PopupRewardElement* Build(Node& parent, UiArt& art, const std::string& name, Vector2 anchor, Vector2 position,
                          float size) {
    // At the default size of 200 the cell is 200 by 260. The icon is 160 square and runs from 10
    // to 170 below the top; the count takes the lowest 80, from 180 down, with text of size 60.
    Node* root = Place(parent, name, anchor, {size, size * 1.3f}, position);
    Image* icon = Fill(*Place(*root, "Icon", TOP, {size * 0.8f, size * 0.8f}, {0.0f, -size * 0.05f}), Color::White());
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    Text* count = Label(*Place(*root, "Count", BOTTOM, {size, size * 0.4f}, {0.0f, 0.0f}), "", size * 0.3f,
                        TextAlignment::MiddleCenter, Color::Rgb(52, 44, 40));
    auto* element = root->AddComponent<PopupRewardElement>();
    element->SetElements(icon, count);
    // The icon image has no sprite until the element takes one from this table.
    element->SetIcons({{RewardEnum::Aim, art.Get("icon_aim")},
                       {RewardEnum::Clock, art.Get("icon_clock")},
                       {RewardEnum::Compass, art.Get("icon_compass")},
                       {RewardEnum::Zoom, art.Get("icon_zoom")},
                       {RewardEnum::Soft, art.Get("icon_coin")},
                       {RewardEnum::Energy, art.Get("icon_energy")}});
    return element;
}

} // namespace twinspot::RewardElementBuilder
