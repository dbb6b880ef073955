/*
 * Builds the badge's panel, avatar image and name label, then attaches the component that receives
 * the image and the label.
 */
#include "scenes/profile/ProfileBadgeBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "services/backend/PlayerInfoController.h"
#include "ui/profile/UIProfileInfoHandler.h"

namespace twinspot::ProfileBadgeBuilder {
namespace {

using namespace SceneKit;

constexpr Color TINT{1.0f, 1.0f, 1.0f, 0.92f};

} // namespace

void Build(Node& mapCanvas, UiArt& art, Container& container) {
    // A missing controller is an accepted setup, not an error: the map simply gets no badge.
    if (!container.TryResolve<PlayerInfoController>()) {
        return;
    }
    Node* badge = Place(mapCanvas, "ProfileBadge", TOP_LEFT, {300.0f, 110.0f}, {24.0f, -170.0f});
    Fill(*badge, TINT, art.Get("panel"))->SetRaycastTarget(false);
    Node* avatarNode = Place(*badge, "ProfileBadgeAvatar", LEFT, {90.0f, 90.0f}, {10.0f, 0.0f});
    // There is no picture yet, so the image starts without a sprite.
    Image* avatar = Fill(*avatarNode, Color::White(), nullptr);
    avatar->SetPreserveAspect(true);
    avatar->SetRaycastTarget(false);
    // The avatar ends at 100, so the name starts 8 units after it and ends at 294 of the panel's
    // 300.
    Node* nameNode = Place(*badge, "ProfileBadgeName", LEFT, {186.0f, 100.0f}, {108.0f, 0.0f});
    Text* name = Label(*nameNode, "", 34.0f, TextAlignment::MiddleLeft, SceneArt::INK);

    auto* info = badge->AddComponent<UIProfileInfoHandler>();
    // Injection precedes SetElements, so the handler has its services before it gets anything to
    // fill.
    container.Inject(*info);
    info->SetElements(avatar, name);
}

} // namespace twinspot::ProfileBadgeBuilder
