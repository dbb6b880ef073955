/*
 * Builds the booster bar of the gameplay screen and wires its three buttons. Inactive templates
 * for the aims, the compass highlight, the trail and the pinch hint are made first, since the
 * buttons receive pointers to them. One function template makes each button with its badges and
 * shine and adds the booster's own Tip component; Build then gives each tip the shared screen and
 * its visuals. Initialize runs on the tips only when all three are fully configured.
 */
#include "scenes/boosters/BoosterBarBuilder.h"

#include <string>
#include <vector>

#include "core/di/Container.h"
#include "economy/currencies/CurrencyConstants.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/MarkerArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/boosters/AimVisual.h"
#include "ui/boosters/CompassVisual.h"
#include "gameplay/match/GameplayManager.h"
#include "ui/boosters/GameplayBoosterScreen.h"
#include "ui/boosters/UICompassTip.h"
#include "ui/boosters/UIShineBoosterFX.h"
#include "ui/boosters/UIZoomTip.h"
#include "ui/boosters/UiAimTip.h"
#include "ui/gameplay/ImageSetter.h"
#include "ui/gameplay/UITrailEffect.h"

namespace twinspot::BoosterBarBuilder {
namespace {

using namespace SceneKit;

// Centres 320 apart with buttons 250 wide leave gaps of 70. The three span -445 to 445, which is
// 890 of the bar's 1080, and 15 + 190 = 205 of its 220 in height.
constexpr Vector2 BUTTON{250.0f, 190.0f};
constexpr float BUTTON_SPACING = 320.0f;
constexpr float BAR_HEIGHT = 220.0f;
constexpr Color AIM = Color::Rgb(255, 120, 40);
constexpr Color COMPASS = Color::Rgb(255, 214, 64);

Image* Icon(Node& parent, UiArt* art, const char* name, const char* sprite, Vector2 anchor, Vector2 size,
            Vector2 position) {
    Image* icon = Fill(*Place(parent, name, anchor, size, position), Color::White(), SceneArt::Get(art, sprite));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    return icon;
}

// One booster button: the booster's icon, the amount badge (held) or the price badge (buy with coins),
// a group fader for the lock and a shine sweeping over it now and then.
template <class T>
T* BoosterButton(Node& bar, UiArt* art, const char* name, const char* icon, const char* currency, float x,
                 Container& container) {
    Button* button = MakeButton(bar, name, "", BOTTOM, BUTTON, {x, 15.0f}, Color::White(),
                                SceneArt::Get(art, "button_blue"));
    Node& node = button->GetNode();
    // The icon takes the place of the caption, so the empty text node is switched off. This relies
    // on MakeButton adding a child named "Caption".
    node.Find("Caption")->SetActive(false);
    auto* group = node.AddComponent<CanvasGroup>();
    Icon(node, art, "Icon", icon, CENTER, {140.0f, 140.0f}, {0.0f, 10.0f});

    // The mask lies 12 units inside the button's edges and clips the shine, so that the moving
    // light does not show outside the button.
    Node* shineMask = Stretch(node, "ShineMask", 12.0f, 12.0f, 12.0f, 12.0f);
    shineMask->AddComponent<RectMask>();
    Node* shine = Stretch(*shineMask, "Shine");
    Fill(*shine, Color::White().WithAlpha(0.22f))->SetRaycastTarget(false);
    auto* fx = shine->AddComponent<UIShineBoosterFX>();
    UIShineBoosterFX::Settings shineSettings;
    shineSettings.isAutoPlay = true;
    shineSettings.delayBounds = {4.0f, 8.0f};
    fx->SetSettings(shineSettings);
    fx->SetScaleTarget(&node);

    Node* amountGroup = Place(node, "AmountGroup", TOP_RIGHT, {84.0f, 84.0f}, {18.0f, 18.0f});
    Fill(*amountGroup, Color::Rgb(220, 50, 60), MarkerArt::Ring())->SetRaycastTarget(false);
    Node* amountFill = Stretch(*amountGroup, "Fill", 6.0f, 6.0f, 6.0f, 6.0f);
    Fill(*amountFill, Color::Rgb(220, 50, 60))->SetRaycastTarget(false);
    Text* amount = Label(*Stretch(*amountGroup, "Amount"), "0", 46.0f, TextAlignment::MiddleCenter);

    // This badge and the amount badge are both created active; the tip receives the two groups
    // separately and can switch between them.
    Node* plusGroup = Place(node, "PlusGroup", BOTTOM, {210.0f, 64.0f}, {0.0f, -8.0f});
    Fill(*plusGroup, Color::White(), SceneArt::Get(art, "button_orange"))->SetRaycastTarget(false);
    Icon(*plusGroup, art, "Coin", "icon_coin", LEFT, {54.0f, 54.0f}, {12.0f, 0.0f});
    Text* price = Label(*Place(*plusGroup, "Price", RIGHT, {136.0f, 64.0f}, {-10.0f, 0.0f}), "", 40.0f,
                        TextAlignment::MiddleCenter);

    // T has to derive from Tip, whose OnButtonClick handles the click. The tip is returned without
    // its screen and templates, so the caller must set those and then call Initialize.
    T* tip = node.AddComponent<T>();
    tip->SetCurrencyId(currency);
    tip->SetAmountText(amount);
    tip->SetCoinAmount(price);
    tip->SetAmountGroup(amountGroup);
    tip->SetPlusGroup(plusGroup);
    tip->SetCanvasGroup(group);
    container.Inject(*tip);
    button->OnClick().Add(static_cast<Tip*>(tip), &Tip::OnButtonClick).Release();
    return tip;
}

// Makes an inactive aim, round or square, with a fainter glow of the same shape. Negative insets
// push the glow 10 units past each edge, so around the outline of 100 it measures 120.
Node* AimTemplate(Node& templates, const char* name, bool circle) {
    Node* aim = Place(templates, name, CENTER, {100.0f, 100.0f});
    Image* outline = Fill(*aim, AIM, circle ? MarkerArt::Ring() : MarkerArt::Frame());
    outline->SetRaycastTarget(false);
    Node* glow = Stretch(*aim, "Gradient", -10.0f, -10.0f, -10.0f, -10.0f);
    Image* gradient = Fill(*glow, AIM.WithAlpha(0.25f), circle ? MarkerArt::Ring() : MarkerArt::Frame());
    gradient->SetRaycastTarget(false);
    auto* visual = aim->AddComponent<AimVisual>();
    visual->SetImage(outline);
    visual->SetGradient(gradient);
    auto* group = aim->AddComponent<CanvasGroup>();
    // The images and the group all refuse raycasts, so an aim shown over a picture does not
    // swallow the player's taps.
    group->SetBlocksRaycasts(false);
    visual->SetCanvasGroup(group);
    aim->SetActive(false);
    return aim;
}

// The frame is a child of the tinted fill, so the one CanvasGroup on the parent covers both.
Node* CompassTemplate(Node& templates) {
    Node* compass = Place(templates, "CompassVisual", CENTER, {100.0f, 100.0f});
    Fill(*compass, COMPASS.WithAlpha(0.28f))->SetRaycastTarget(false);
    Node* frame = Stretch(*compass, "Frame");
    Fill(*frame, COMPASS, MarkerArt::Frame())->SetRaycastTarget(false);
    compass->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    compass->AddComponent<CompassVisual>();
    compass->SetActive(false);
    return compass;
}

// Build gives this one template to both the aim and the compass, so a change here shows in both.
Node* TrailTemplate(Node& templates, UiArt* art) {
    Node* trail = Place(templates, "Trail", CENTER, {72.0f, 72.0f});
    Fill(*trail, Color::Rgb(255, 240, 160), SceneArt::Get(art, "trail_sparkle"))->SetRaycastTarget(false);
    trail->AddComponent<UITrailEffect>()->SetDurations(0.45f, 0.15f);
    trail->SetActive(false);
    return trail;
}

// The pinch hint over the second picture while zoomed: the zoom icon between two spreading arrows.
Node* PinchHint(Node& templates, UiArt* art) {
    Node* hint = Place(templates, "PinchHint", CENTER, {360.0f, 160.0f});
    Fill(*hint, SceneArt::BACKDROP.WithAlpha(0.45f), SceneArt::Get(art, "panel_blue"))->SetRaycastTarget(false);
    Icon(*hint, art, "Icon", "icon_zoom", CENTER, {110.0f, 110.0f}, {});
    // The arrows are text characters, up-left here and down-right below, so the label's font has
    // to contain them.
    Label(*Place(*hint, "Left", LEFT, {110.0f, 140.0f}, {10.0f, 0.0f}), "\u2196", 80.0f, TextAlignment::MiddleCenter);
    Label(*Place(*hint, "Right", RIGHT, {110.0f, 140.0f}, {-10.0f, 0.0f}), "\u2198", 80.0f,
          TextAlignment::MiddleCenter);
    hint->SetActive(false);
    return hint;
}

// The zoom magnifies the image elements inside their frames: the frames clip them.
void ClipPictures(Node& screenRoot) {
    std::vector<ImageSetter*> views;
    screenRoot.GetComponentsInChildren(views, true);
    for (ImageSetter* view : views) {
        for (Image* image : view->GetImages()) {
            // The mask goes on the image's parent, the frame. Null images and images without a
            // parent are skipped, and a frame that already has a mask keeps it, so two images in
            // one frame or a second call add no duplicate.
            Node* frame = image != nullptr ? image->GetNode().Parent() : nullptr;
            if (frame != nullptr && frame->GetComponent<RectMask>() == nullptr) {
                frame->AddComponent<RectMask>();
            }
        }
    }
}

} // namespace

Bar Build(Node& screenRoot, UIGameplay& gameplay, UiArt* art, Container& container) {
    Bar bar;
    ClipPictures(screenRoot);
    auto* screen = screenRoot.AddComponent<GameplayBoosterScreen>();
    screen->SetGameplay(&gameplay);
    // TryResolve lets the bar be built with no GameplayManager bound; the screen then gets an
    // empty pointer.
    screen->SetMatch(container.TryResolve<GameplayManager>());
    Node* root = Place(screenRoot, "BoosterBar", BOTTOM, {1080.0f, BAR_HEIGHT});
    bar.root = root;
    Node* templates = Stretch(*root, "BoosterTemplates");
    Node* aimRect = AimTemplate(*templates, "AimRect", false);
    Node* aimCircle = AimTemplate(*templates, "AimCircle", true);
    Node* compassVisual = CompassTemplate(*templates);
    Node* trail = TrailTemplate(*templates, art);
    Node* pinch = PinchHint(*templates, art);

    bar.aim = BoosterButton<UiAimTip>(*root, art, "AimButton", "icon_aim", CurrencyConstants::AIM, -BUTTON_SPACING,
                                      container);
    bar.aim->SetScreen(screen);
    bar.aim->SetAimTemplates(aimRect, aimCircle);
    bar.aim->SetTrailTemplate(trail);

    bar.compass = BoosterButton<UICompassTip>(*root, art, "CompassButton", "icon_compass", CurrencyConstants::COMPASS,
                                              0.0f, container);
    bar.compass->SetScreen(screen);
    bar.compass->SetCompassTemplate(compassVisual);
    bar.compass->SetTrailTemplate(trail);

    bar.zoom = BoosterButton<UIZoomTip>(*root, art, "ZoomButton", "icon_zoom", CurrencyConstants::ZOOM, BUTTON_SPACING,
                                        container);
    Node& zoomNode = bar.zoom->GetNode();
    // Added after the button's other children, so this shade draws over the icon and both badges.
    // It takes no raycasts, so taps still reach the button, and it starts hidden.
    Node* countdown = Stretch(zoomNode, "Countdown", 10.0f, 10.0f, 10.0f, 10.0f);
    Fill(*countdown, SceneArt::BACKDROP.WithAlpha(0.55f))->SetRaycastTarget(false);
    Text* seconds = Label(*Stretch(*countdown, "Seconds"), "", 84.0f, TextAlignment::MiddleCenter, SceneArt::GOLD);
    countdown->SetActive(false);
    bar.zoom->SetScreen(screen);
    bar.zoom->SetCountdown(seconds, countdown);
    bar.zoom->SetZoomTutorial(pinch);

    // The casts give the list a single element type, which the three different tip classes would
    // not. Initialize comes after the setters, so each tip starts with its screen and templates in
    // place.
    for (Tip* tip : {static_cast<Tip*>(bar.aim), static_cast<Tip*>(bar.compass), static_cast<Tip*>(bar.zoom)}) {
        tip->Initialize();
    }
    return bar;
}

} // namespace twinspot::BoosterBarBuilder
