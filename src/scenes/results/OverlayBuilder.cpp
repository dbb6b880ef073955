/*
 * Builds two node trees and hands each to the component that drives it: the curtains over a canvas
 * and the completion overlay over a picture area. Both builders work in the same order: nodes and
 * images first, then the component, then injection from the container, then references passed
 * through setters. The completion view also gets its timings and, when the screen holds a round
 * indicator, the services for the star, all before Initialize runs.
 */
#include "scenes/results/OverlayBuilder.h"

#include <vector>

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/ScreenRoot.h"
#include "scenes/gameplay/SceneArt.h"
#include "core/signals/SignalBus.h"
#include "gameplay/match/GameplayManager.h"
#include "ui/gameplay/UiRoundInfo.h"
#include "ui/results/RoundInfoStarTarget.h"
#include "ui/results/UICompleteView.h"
#include "ui/results/UiMiddleScreen.h"

namespace twinspot::OverlayBuilder {
namespace {

using namespace SceneKit;

constexpr Color BAR = Color::Rgb(255, 196, 48);
constexpr float BAR_THICKNESS = 96.0f;

// The anchors give each curtain half of the root's width and its full height: x from 0 to 0.5 for
// the left one, 0.5 to 1 for the right one. The size delta is zero, so the size comes from the
// anchors alone. The pivot lies on the outer edge, which therefore stays put when the curtain's
// width or x scale changes.
Node* Curtain(Node& root, UiArt* art, const char* name, const char* sprite, bool left) {
    Node* curtain = root.AddChild(name);
    curtain->SetAnchors(left ? Vector2{0.0f, 0.0f} : Vector2{0.5f, 0.0f}, left ? Vector2{0.5f, 1.0f} : Vector2{1.0f, 1.0f});
    curtain->SetSizeDelta({});
    curtain->SetPivot({left ? 0.0f : 1.0f, 0.5f});
    const auto picture = SceneArt::Get(art, sprite);
    // White leaves a sprite's own colours untouched; the dark red is only for a curtain without a
    // picture.
    Fill(*curtain, picture != nullptr ? Color::White() : Color::Rgb(150, 30, 44), picture)->SetRaycastTarget(false);
    return curtain;
}

// The thickness goes in sizeDelta on the axis where both anchors are equal; the other axis
// stretches. For "Top" the anchors are y 1 to 1 and x 0 to 1, so {0, 96} gives a full-width strip
// 96 high, and pivot y 1 makes it hang inwards from the edge.
Node* Bar(Node& overlay, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
    Node* bar = overlay.AddChild(name);
    bar->SetAnchors(anchorMin, anchorMax);
    bar->SetPivot(pivot);
    bar->SetSizeDelta(sizeDelta);
    Fill(*bar, BAR.WithAlpha(0.85f))->SetRaycastTarget(false);
    return bar;
}

// The round indicator of the screen that holds the node.
UiRoundInfo* RoundInfoOf(Node& node) {
    // Climbs to the topmost ancestor and searches down from there, so the indicator may sit in any
    // branch. It must already be in the tree when the overlay is built. The first one found wins.
    Node* screen = &node;
    while (screen->Parent() != nullptr) {
        screen = screen->Parent();
    }
    std::vector<UiRoundInfo*> found;
    screen->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

} // namespace

UiMiddleScreen* BuildCurtains(Node& canvas, UiArt* art, Container& container) {
    Node* root = Stretch(canvas, "Curtains");
    ScreenRoot::On(*root);
    Node* blocker = Stretch(*root, "CurtainsBlocker");
    // Active while the curtains close, cover and open: nothing under them takes a tap or the wheel.
    ScreenRoot::On(*blocker).SetBlocking(ScreenRoot::Blocking::Window);
    // Alpha 0 keeps the blocker invisible while its image still covers the whole canvas.
    Fill(*blocker, Color::Rgb(0, 0, 0).WithAlpha(0.0f));
    blocker->SetActive(false);
    Node* left = Curtain(*root, art, "LeftCurtain", "curtain_left", true);
    Node* right = Curtain(*root, art, "RightCurtain", "curtain_right", false);
    auto* curtains = root->AddComponent<UiMiddleScreen>();
    container.Inject(*curtains);
    curtains->SetCanvas(root);
    curtains->SetCurve(EasingFunction::Ease::EaseOutCubic);
    curtains->SetBlocker(blocker);
    curtains->SetCurtains(left, right);
    return curtains;
}

UICompleteView* BuildCompleteView(Node& area, UiArt* art, Container& container) {
    Node* overlay = Stretch(area, "CompleteView");
    Node* back = Stretch(*overlay, "Back");
    Fill(*back, SceneArt::BACKDROP.WithAlpha(0.55f));
    // Bars along the long sides of the picture: top and bottom for horizontal pictures, right and left
    // for vertical ones.
    Node* top = Bar(*overlay, "Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, BAR_THICKNESS});
    Node* bottom = Bar(*overlay, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, BAR_THICKNESS});
    Node* right = Bar(*overlay, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {BAR_THICKNESS, 0.0f});
    Node* left = Bar(*overlay, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {BAR_THICKNESS, 0.0f});
    Node* circle = Place(*overlay, "Circle", CENTER, {520.0f, 520.0f});
    Fill(*circle, SceneArt::GOLD, SceneArt::Get(art, "complete_circle"))->SetRaycastTarget(false);
    Node* like = Place(*overlay, "Like", CENTER, {300.0f, 300.0f});
    Fill(*like, Color::White(), SceneArt::Get(art, "complete_like"))->SetRaycastTarget(false);
    // The star flies above everything of the screen, so it lives on the area and not in the overlay.
    Node* star = Place(area, "FlyingStar", CENTER, {160.0f, 160.0f});
    Fill(*star, SceneArt::GOLD, SceneArt::Get(art, "icon_star"))->SetRaycastTarget(false);

    auto* view = overlay->AddComponent<UICompleteView>();
    UICompleteView::Timings timings;
    timings.appearBackTime = 0.25f;
    timings.disappearBackTime = 0.25f;
    timings.appearInnerTime = 0.3f;
    timings.disappearInnerTime = 0.25f;
    timings.appearCircleTime = 0.25f;
    timings.disappearCircleTime = 0.15f;
    timings.appearLikeTime = 0.3f;
    timings.disappearLikeTime = 0.15f;
    timings.waitTime = 0.05f;
    timings.waitBeforeOpen = 0.1f;
    timings.waitBeforeClose = 0.4f;
    timings.appearStar = 0.15f;
    timings.starMoving = 0.6f;
    view->SetTimings(timings);
    container.Inject(*view);
    // Without an indicator SetServices is not called at all, so the view has to cope with having
    // no bus, target or manager.
    if (UiRoundInfo* roundInfo = RoundInfoOf(area)) {
        auto* target = roundInfo->GetNode().AddComponent<RoundInfoStarTarget>();
        target->SetRoundInfo(roundInfo);
        // The resolved handles are temporaries: the view gets plain pointers, null for a service
        // that is not registered, and something else must keep the services alive.
        view->SetServices(container.TryResolve<SignalBus>().get(), target,
                          container.TryResolve<GameplayManager>().get());
    }
    // All eight arguments are nodes, so a swapped pair still compiles; keep the order back, top,
    // bottom, right, left, circle, like, star.
    view->SetRects(back, top, bottom, right, left, circle, like, star);
    view->Initialize();
    return view;
}

} // namespace twinspot::OverlayBuilder
