/*
 * Builds the map's heads-up layer and connects it to its view. Small helpers each build one group
 * (energy, coins, tournament, rewarded video) and return the few nodes the view needs later, while
 * the energy bar and the tournament badge get components of their own. Build then collects these
 * nodes into one UIHudView::View, configures and injects the view, and only after that attaches
 * the click handlers. The energy controller must already be bound in the container; the
 * localisation manager is optional.
 */
#include "scenes/main/HudBuilder.h"

#include "core/di/Container.h"
#include "economy/energy/EnergyController.h"
#include "economy/energy/UIEnergyBarUpdater.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "economy/rewards/PopupRewardElement.h"
#include "scenes/common/RewardElementBuilder.h"
#include "scenes/common/UiArt.h"
#include "ui/gameplay/TournamentStatusIconView.h"
#include "ui/hud/UIHudView.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot::HudBuilder {
namespace {

using namespace SceneKit;

constexpr Vector2 PANEL_SIZE{560.0f, 120.0f};
constexpr Vector2 COINS_PANEL_SIZE{430.0f, 120.0f};
// Used for both the frame and the bar inside it, and for the bar's hidden position, so the three
// stay in step when the size changes.
constexpr Vector2 BAR_SIZE{270.0f, 52.0f};
constexpr Vector2 PLUS_SIZE{92.0f, 92.0f};
constexpr Vector2 SIDE_BUTTON_SIZE{150.0f, 150.0f};
constexpr Color PANEL_TINT{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color INK = Color::Rgb(52, 44, 40);
constexpr Color PILL = Color::Rgb(52, 44, 40).WithAlpha(0.78f);

// Localisation keys for the two fixed labels, whose English text is only what they are created
// with.
constexpr const char* ENERGY_FULL_KEY = "hud.energy.full";
constexpr const char* NO_VIDEO_KEY = "hud.ads.no_video";

// A button drawn by its icon alone, registered under its name for scripts.
Button* IconButton(Node& parent, UiArt& art, const char* name, const char* sprite, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    return MakeButton(parent, name, "", anchor, size, position, Color::White(), art.Get(sprite));
}

// A label on a dark pill, readable over any part of the map.
Text* PillLabel(Node& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float textSize) {
    Node* pill = Place(parent, name, anchor, size, position);
    Fill(*pill, PILL, nullptr)->SetRaycastTarget(false);
    return Label(*pill, "", textSize, TextAlignment::MiddleCenter);
}

// What Build needs from the energy panel: the icon, where the flying energy starts, and the plus
// button, whose handler is attached once the view exists.
struct EnergyPanel {
    Node* icon = nullptr;
    Button* add = nullptr;
};

EnergyPanel BuildEnergyPanel(Node& hud, UiArt& art, Container& container) {
    Node* panel = Place(hud, "EnergyPanel", TOP_LEFT, PANEL_SIZE, {24.0f, -36.0f});
    Fill(*panel, PANEL_TINT, art.Get("panel"));
    Node* icon = Place(*panel, "EnergyIcon", LEFT, {112.0f, 112.0f}, {-10.0f, 0.0f});
    // Pictures laid over a panel or a button are not raycast targets, so they don't take the taps
    // meant for what lies beneath.
    Fill(*icon, Color::White(), art.Get("icon_energy"))->SetRaycastTarget(false);

    Node* frame = Place(*panel, "EnergyBarFrame", LEFT, BAR_SIZE, {110.0f, 12.0f});
    Fill(*frame, Color::Rgb(70, 60, 56), art.Get("panel"))->SetRaycastTarget(false);
    // Clips the bar to the frame, which lets the level be shown by sliding a full-size bar
    // sideways instead of scaling it.
    frame->AddComponent<RectMask>();
    Node* bar = Place(*frame, "EnergyBar", LEFT, BAR_SIZE, {0.0f, 0.0f});
    Fill(*bar, Color::Rgb(255, 200, 60), art.Get("panel_blue"))->SetRaycastTarget(false);
    Text* amount = Label(*Stretch(*frame, "EnergyAmount"), "", 38.0f, TextAlignment::MiddleCenter);

    // Under the bar: the time to the next unit, or "full" when nothing is left to regenerate.
    Node* timerHolder = Place(*panel, "EnergyTimer", BOTTOM_LEFT, {BAR_SIZE.x, 40.0f}, {110.0f, 4.0f});
    Text* timer = Label(*timerHolder, "", 30.0f, TextAlignment::MiddleCenter, INK);
    // Takes exactly the same rectangle as the timer holder, so only one of the two can be readable
    // at a time; the widget receives both holders.
    Node* fullHolder = Place(*panel, "EnergyFull", BOTTOM_LEFT, {BAR_SIZE.x, 40.0f}, {110.0f, 4.0f});
    Label(*fullHolder, "Full", 30.0f, TextAlignment::MiddleCenter, INK);
    fullHolder->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(ENERGY_FULL_KEY);

    // The plus button covers the right-hand 14 + 92 = 106 units of the panel, so an offset of 118
    // leaves a gap of 12 beside it.
    Node* unlimited = Place(*panel, "EnergyUnlimited", RIGHT, {80.0f, 80.0f}, {-118.0f, 0.0f});
    Fill(*unlimited, Color::White(), art.Get("icon_energy_unlimited"))->SetRaycastTarget(false);
    Button* add = IconButton(*panel, art, "HudAddEnergyButton", "icon_plus", RIGHT, PLUS_SIZE, {-14.0f, 0.0f});

    auto* widget = panel->AddComponent<UIEnergyBarUpdater>();
    // Resolved without a null check, unlike the localisation manager in Build: the controller has
    // to be bound before the HUD is built.
    widget->SetController(container.Resolve<EnergyController>().get());
    widget->SetBar(bar);
    // At x = -270 the bar lies wholly to the left of its frame and the mask hides all of it; at 0
    // it fills the frame, and at -135 half of it shows.
    widget->SetBorderPosition({-BAR_SIZE.x, 0.0f});
    widget->SetAmountText(amount);
    widget->SetInfinityIcon(unlimited);
    widget->SetTimerText(timer);
    widget->SetTimerHolder(timerHolder);
    widget->SetFullHolder(fullHolder);
    return {icon, add};
}

// What Build needs from the coins panel: the balance text for the view and the plus button to
// wire.
struct CoinsPanel {
    Text* amount = nullptr;
    Button* add = nullptr;
};

CoinsPanel BuildCoinsPanel(Node& hud, UiArt& art) {
    Node* panel = Place(hud, "CoinsPanel", TOP_RIGHT, COINS_PANEL_SIZE, {-24.0f, -36.0f});
    Fill(*panel, PANEL_TINT, art.Get("panel"));
    Node* icon = Place(*panel, "CoinsIcon", LEFT, {104.0f, 104.0f}, {-6.0f, 0.0f});
    Fill(*icon, Color::White(), art.Get("icon_coin"))->SetRaycastTarget(false);
    // The insets keep the number between the icon, which reaches 98 units in from the left, and
    // the plus button, which takes 106 on the right. Of the 430 units, 200 remain for the text.
    Text* amount = Label(*Stretch(*panel, "CoinsAmount", 110.0f, 0.0f, 120.0f, 0.0f), "0", 52.0f,
                         TextAlignment::MiddleCenter, INK);
    Button* add = IconButton(*panel, art, "HudAddCoinsButton", "icon_plus", RIGHT, PLUS_SIZE, {-14.0f, 0.0f});
    return {amount, add};
}

// The tournament badge with the player's place on it and the time left under it.
Button* BuildTournamentButton(Node& hud, UiArt& art, Container& container) {
    // The badge is the button's own image; the place and the timer are children of its node, so
    // they move and hide with it.
    Button* button = IconButton(hud, art, "HudTournamentButton", "tournament_badge_1", TOP_LEFT, {170.0f, 170.0f},
                                {60.0f, -190.0f});
    Node& node = button->GetNode();
    Text* position = Label(*Place(node, "Position", CENTER, {110.0f, 70.0f}, {0.0f, -22.0f}), "", 50.0f,
                           TextAlignment::MiddleCenter, INK);
    Text* timer = PillLabel(node, "Timer", BOTTOM, {200.0f, 50.0f}, {0.0f, -44.0f}, 32.0f);
    auto* icon = node.AddComponent<TournamentStatusIconView>();
    // The texts are set before the injection, so they are there for whatever the component does
    // when it is injected.
    icon->SetElements(position, timer);
    container.Inject(*icon);
    return button;
}

// The parts of the video button the view switches or fills. The reward text stays null if the
// reward element has no "Count" child with a Text.
struct AdsButton {
    Button* button = nullptr;
    Text* rewardText = nullptr;
    Node* reward = nullptr;
    Node* noVideo = nullptr;
};

// The rewarded video with the coins it earns beside it, or, in the same place, the label saying that no
// video is ready (shown by the view).
AdsButton BuildAdsButton(Node& hud, UiArt& art) {
    AdsButton ads;
    ads.button = IconButton(hud, art, "HudAdsButton", "icon_video", TOP_RIGHT, SIDE_BUTTON_SIZE, {-30.0f, -370.0f});
    Node& node = ads.button->GetNode();
    PopupRewardElement* reward = RewardElementBuilder::Build(node, art, "Reward", LEFT, {-110.0f, 0.0f}, 110.0f);
    // The amount is not known yet, so the element is set up for soft currency with 0, and the
    // resulting count is blanked below.
    reward->Setup(RewardEnum::Soft, 0);
    ads.reward = &reward->GetNode();
    // Find may return nothing, and the text is then left null rather than treated as an error; the
    // view receives that null as it is.
    Node* count = ads.reward->Find("Count");
    ads.rewardText = count != nullptr ? count->GetComponent<Text>() : nullptr;
    // Empty until the configuration gives the amount.
    if (ads.rewardText != nullptr) {
        ads.rewardText->SetText("");
    }
    // Made as a child of the button and placed to its left, where the reward also stands, so the
    // two are meant to be shown in turn.
    Text* noVideo = PillLabel(node, "NoVideo", LEFT, {230.0f, 64.0f}, {-236.0f, 0.0f}, 32.0f);
    noVideo->SetText("No video");
    noVideo->GetNode().AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(NO_VIDEO_KEY);
    ads.noVideo = &noVideo->GetNode();
    // Starts hidden, so the reward is what shows beside the button at first.
    ads.noVideo->SetActive(false);
    return ads;
}

} // namespace

UIHudView* Build(Node& canvas, UiArt& art, Container& container) {
    Node* hud = Stretch(canvas, "Hud");
    // The groups are built before the view, because the view's values point into them.
    const EnergyPanel energy = BuildEnergyPanel(*hud, art, container);
    const CoinsPanel coins = BuildCoinsPanel(*hud, art);
    Button* settings =
        IconButton(*hud, art, "HudSettingsButton", "icon_settings", TOP_RIGHT, SIDE_BUTTON_SIZE, {-30.0f, -180.0f});
    Button* tournament = BuildTournamentButton(*hud, art, container);
    const AdsButton ads = BuildAdsButton(*hud, art);

    // May be null; the play button then starts with the plain English caption.
    const auto localisation = container.TryResolve<LocalisationManager>();
    const std::string caption =
        localisation ? localisation->GetLocalization("start_window.play.button") : std::string("Play");
    // The localisation component is added to a child named "Caption" without a null check, so
    // MakeButton has to keep creating a child of that name.
    Button* play = MakeButton(*hud, "HudPlayButton", caption, BOTTOM, {600.0f, 210.0f}, {0.0f, 220.0f},
                              Color::White(), art.Get("button_green"), 88.0f);
    // The caption follows a change of language.
    play->GetNode().Find("Caption")->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(
        "start_window.play.button");

    // The flying icon starts hidden: it shows only while it flies from the energy panel to the play button.
    Node* flying = Place(*hud, "FlyingEnergy", TOP_LEFT, {112.0f, 112.0f}, {14.0f, -40.0f});
    // The flying icon covers the energy icon exactly. The panel starts at x = 24 and the icon is
    // shifted by -10, giving 14; the 112-high icon is centred in the 120-high panel, 4 below its
    // top at -36, giving -40. Moving the panel or its icon means changing this position too.
    Image* flyingImage = Fill(*flying, Color::White(), art.Get("icon_energy"));
    flyingImage->SetRaycastTarget(false);
    flying->SetActive(false);

    auto* view = hud->AddComponent<UIHudView>();
    // Filled by field name, since many fields share the type Node* and a positional list would be
    // easy to mix up.
    UIHudView::View values;
    values.energyPanelIcon = energy.icon;
    values.flyingEnergy = flying;
    values.flyingEnergyImage = flyingImage;
    values.coinsText = coins.amount;
    values.addEnergyButton = &energy.add->GetNode();
    values.addCoinsButton = &coins.add->GetNode();
    values.settingsButton = &settings->GetNode();
    values.tournamentButton = &tournament->GetNode();
    values.adsButton = &ads.button->GetNode();
    values.adRewardText = ads.rewardText;
    // An icon button draws its icon with the Image on its own node, so this is the video icon
    // itself.
    values.adsIcon = ads.button->GetNode().GetComponent<Image>();
    values.adsReward = ads.reward;
    values.adsNoVideo = ads.noVideo;
    // The flight ends at the play button.
    values.disappearEnergyTarget = &play->GetNode();
    // Configured before it is injected, so the view already knows its nodes at that point. The
    // values are moved from and must not be read afterwards.
    view->Configure(std::move(values));
    container.Inject(*view);
    // Handlers come last, so a press can only reach a view that is configured and injected.
    play->OnClick().Add(view, &UIHudView::Play).Release();
    energy.add->OnClick().Add(view, &UIHudView::PressAddEnergyButton).Release();
    coins.add->OnClick().Add(view, &UIHudView::PressAddCoinsButton).Release();
    settings->OnClick().Add(view, &UIHudView::PressOpenSettings).Release();
    tournament->OnClick().Add(view, &UIHudView::OnTournamentButtonPressed).Release();
    ads.button->OnClick().Add(view, &UIHudView::OnAdsButtonPressed).Release();
    return view;
}

} // namespace twinspot::HudBuilder
