#include "scenes/gameplay/SettingsPanelBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/gameplay/SettingsButtonsPanel.h"

namespace twinspot::SettingsPanelBuilder {

using namespace SceneKit;

SettingsButtonsPanel* Build(Node& parent, UiArt* art, Container& container) {
    constexpr float WIDTH = 120.0f;
    Node* holder = Place(parent, "SettingsPanel", TOP_RIGHT, {WIDTH, 120.0f}, {-16.0f, -16.0f});
    Node* background = Place(*holder, "Background", TOP, {WIDTH, 120.0f});
    Fill(*background, SceneArt::PANEL_DARK, SceneArt::Get(art, "panel_blue"));

    Button* toggle = MakeButton(*background, "SettingsButton", "≡", TOP, {WIDTH - 16.0f, WIDTH - 16.0f}, {0.0f, -8.0f},
                                Color::White(), SceneArt::Get(art, "button_blue"), 60.0f);
    Button* exit = MakeButton(*background, "ExitButton", "✕", TOP, {WIDTH - 16.0f, WIDTH - 16.0f}, {0.0f, -136.0f},
                              Color::White(), SceneArt::Get(art, "button_red"), 56.0f);
    Button* sound = MakeButton(*background, "SoundButton", "♪", TOP, {WIDTH - 16.0f, WIDTH - 16.0f}, {0.0f, -256.0f},
                               Color::White(), SceneArt::Get(art, "button_green"), 56.0f);

    auto* panel = holder->AddComponent<SettingsButtonsPanel>();
    SettingsButtonsPanel::Timing timing;
    timing.closedHeight = 120.0f;
    timing.openedHeight = 380.0f;
    panel->SetElements(background, exit->GetNode().GetComponent<Image>(), {&exit->GetNode(), &sound->GetNode()},
                       timing);
    container.Inject(*panel);
    toggle->OnClick().Add(panel, &SettingsButtonsPanel::OnClick).Release();
    exit->OnClick().Add(panel, &SettingsButtonsPanel::OnExitClick).Release();
    panel->Initialize();
    return panel;
}

} // namespace twinspot::SettingsPanelBuilder
