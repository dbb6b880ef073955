#include "scenes/main/HudBuilder.h"

#include "core/di/Container.h"
#include "economy/energy/EnergyController.h"
#include "economy/energy/UIEnergyBarUpdater.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/common/UiArt.h"
#include "ui/hud/UIHudView.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot::HudBuilder {
namespace {

using namespace SceneKit;

constexpr Vector2 PANEL_SIZE{470.0f, 120.0f};
constexpr Vector2 BAR_SIZE{270.0f, 52.0f};
constexpr Color PANEL_TINT{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color INK = Color::Rgb(52, 44, 40);

// The energy panel; returns the icon the flight starts from.
Node* BuildEnergyPanel(Node& hud, UiArt& art, Container& container) {
    Node* panel = Place(hud, "EnergyPanel", TOP_LEFT, PANEL_SIZE, {24.0f, -36.0f});
    Fill(*panel, PANEL_TINT, art.Get("panel"));
    Node* icon = Place(*panel, "EnergyIcon", LEFT, {112.0f, 112.0f}, {-10.0f, 0.0f});
    Fill(*icon, Color::White(), art.Get("icon_energy"))->SetRaycastTarget(false);

    Node* frame = Place(*panel, "EnergyBarFrame", LEFT, BAR_SIZE, {110.0f, 12.0f});
    Fill(*frame, Color::Rgb(70, 60, 56), art.Get("panel"))->SetRaycastTarget(false);
    frame->AddComponent<RectMask>();
    Node* bar = Place(*frame, "EnergyBar", LEFT, BAR_SIZE, {0.0f, 0.0f});
    Fill(*bar, Color::Rgb(255, 200, 60), art.Get("panel_blue"))->SetRaycastTarget(false);
    Text* amount = Label(*Stretch(*frame, "EnergyAmount"), "", 38.0f, TextAlignment::MiddleCenter);

    Node* timerHolder = Place(*panel, "EnergyTimer", BOTTOM_LEFT, {BAR_SIZE.x, 40.0f}, {110.0f, 4.0f});
    Text* timer = Label(*timerHolder, "", 30.0f, TextAlignment::MiddleCenter, INK);
    Node* unlimited = Place(*panel, "EnergyUnlimited", RIGHT, {80.0f, 80.0f}, {-14.0f, 0.0f});
    Fill(*unlimited, Color::White(), art.Get("icon_energy_unlimited"))->SetRaycastTarget(false);

    auto* widget = panel->AddComponent<UIEnergyBarUpdater>();
    widget->SetController(container.Resolve<EnergyController>().get());
    widget->SetBar(bar);
    widget->SetBorderPosition({-BAR_SIZE.x, 0.0f});
    widget->SetAmountText(amount);
    widget->SetInfinityIcon(unlimited);
    widget->SetTimerText(timer);
    widget->SetTimerHolder(timerHolder);
    return icon;
}

Text* BuildCoinsPanel(Node& hud, UiArt& art) {
    Node* panel = Place(hud, "CoinsPanel", TOP_RIGHT, {360.0f, PANEL_SIZE.y}, {-24.0f, -36.0f});
    Fill(*panel, PANEL_TINT, art.Get("panel"));
    Node* icon = Place(*panel, "CoinsIcon", LEFT, {104.0f, 104.0f}, {-6.0f, 0.0f});
    Fill(*icon, Color::White(), art.Get("icon_coin"))->SetRaycastTarget(false);
    return Label(*Stretch(*panel, "CoinsAmount", 110.0f, 0.0f, 24.0f, 0.0f), "0", 52.0f, TextAlignment::MiddleCenter,
                 INK);
}

} // namespace

UIHudView* Build(Node& canvas, UiArt& art, Container& container) {
    Node* hud = Stretch(canvas, "Hud");
    Node* energyIcon = BuildEnergyPanel(*hud, art, container);
    Text* coins = BuildCoinsPanel(*hud, art);

    const auto localisation = container.TryResolve<LocalisationManager>();
    const std::string caption =
        localisation ? localisation->GetLocalization("start_window.play.button") : std::string("Play");
    Button* play = MakeButton(*hud, "HudPlayButton", caption, BOTTOM, {600.0f, 210.0f}, {0.0f, 220.0f},
                              Color::White(), art.Get("button_green"), 88.0f);

    Node* flying = Place(*hud, "FlyingEnergy", TOP_LEFT, {112.0f, 112.0f}, {14.0f, -40.0f});
    Image* flyingImage = Fill(*flying, Color::White(), art.Get("icon_energy"));
    flyingImage->SetRaycastTarget(false);

    auto* view = hud->AddComponent<UIHudView>();
    UIHudView::View values;
    values.energyPanelIcon = energyIcon;
    values.flyingEnergy = flying;
    values.flyingEnergyImage = flyingImage;
    values.coinsText = coins;
    values.disappearEnergyTarget = &play->GetNode();
    view->Configure(std::move(values));
    container.Inject(*view);
    play->OnClick().Add(view, &UIHudView::Play).Release();
    return view;
}

} // namespace twinspot::HudBuilder
