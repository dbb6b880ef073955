/*
 * Builds a panel in the top-right corner with three stacked buttons: the toggle, the exit and the
 * music switch. The holder carries the SettingsButtonsPanel component, while the background node
 * inside it is the part handed over to be resized between two heights. The component gets its
 * elements first, then its injected services, then its click handlers, and is initialised last.
 */
#include "scenes/gameplay/SettingsPanelBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "scenes/audio/ClickSound.h"
#include "scenes/gameplay/SceneArt.h"
#include "services/audio/AudioManager.h"
#include "services/audio/ExposedAudioParams.h"
#include "services/audio/UIExposedParam.h"
#include "ui/gameplay/SettingsButtonsPanel.h"

namespace twinspot::SettingsPanelBuilder {

using namespace SceneKit;

namespace {

constexpr const char* MUSIC_CHANNEL = "Music";

// The music button shows a note while the music plays, and the note struck through while it is muted;
// a press switches the music channel.
void MusicSwitch(Button& button, Container& container) {
    Node& node = button.GetNode();
    // MakeButton gave the button a note caption of its own; it is hidden because the two state
    // nodes below draw the note, and it would otherwise show through both.
    if (Node* caption = node.FindDeep("Caption")) {
        caption->SetActive(false);
    }
    Node* on = Stretch(node, "MusicOn");
    Label(*on, "♪", 56.0f, TextAlignment::MiddleCenter);
    Node* off = Stretch(node, "MusicOff");
    Label(*off, "♪", 56.0f, TextAlignment::MiddleCenter, Color::White().WithAlpha(0.5f));
    // A child of the muted node, so the red bar appears and disappears together with the faded
    // note.
    Node* strike = Place(*off, "Strike", CENTER, {90.0f, 10.0f});
    strike->SetLocalRotation(45.0f);
    Fill(*strike, Color::Rgb(210, 50, 40))->SetRaycastTarget(false);

    auto* param = node.AddComponent<UIExposedParam>();
    param->SetParamName(MUSIC_CHANNEL);
    // Only a raw pointer is handed over, so this call shares no ownership of the audio parameters
    // with the component.
    param->SetExposedAudio(container.TryResolve<ExposedAudioParams>().get());
    param->SetOnOff(on, off);
    button.OnClick().Add(param, &UIExposedParam::Switch).Release();
}

} // namespace

SettingsButtonsPanel* Build(Node& parent, UiArt* art, Container& container) {
    constexpr float WIDTH = 120.0f;
    Node* holder = Place(parent, "SettingsPanel", TOP_RIGHT, {WIDTH, 120.0f}, {-16.0f, -16.0f});
    Node* background = Place(*holder, "Background", TOP, {WIDTH, 120.0f});
    Fill(*background, SceneArt::PANEL_DARK, SceneArt::Get(art, "panel_blue"));

    // Each button is 104 units square (120 - 16). Counted from the top edge, the toggle ends at 8
    // + 104 = 112, inside the closed height of 120, and the music button ends at 256 + 104 = 360,
    // inside the opened height of 380. A change of size or offset has to keep to both heights.
    Button* toggle = MakeButton(*background, "SettingsButton", "≡", TOP, {WIDTH - 16.0f, WIDTH - 16.0f}, {0.0f, -8.0f},
                                Color::White(), SceneArt::Get(art, "button_blue"), 60.0f);
    Button* exit = MakeButton(*background, "ExitButton", "✕", TOP, {WIDTH - 16.0f, WIDTH - 16.0f}, {0.0f, -136.0f},
                              Color::White(), SceneArt::Get(art, "button_red"), 56.0f);
    Button* sound = MakeButton(*background, "MusicButton", "♪", TOP, {WIDTH - 16.0f, WIDTH - 16.0f}, {0.0f, -256.0f},
                               Color::White(), SceneArt::Get(art, "button_green"), 56.0f);

    auto* panel = holder->AddComponent<SettingsButtonsPanel>();
    SettingsButtonsPanel::Timing timing;
    timing.closedHeight = 120.0f;
    timing.openedHeight = 380.0f;
    // The list holds the buttons that belong to the opened state; the toggle is left out because
    // it is needed in both.
    panel->SetElements(background, exit->GetNode().GetComponent<Image>(), {&exit->GetNode(), &sound->GetNode()},
                       timing);
    container.Inject(*panel);
    MusicSwitch(*sound, container);
    AudioManager* audio = container.TryResolve<AudioManager>().get();
    for (Button* button : {toggle, exit, sound}) {
        ClickSound::Add(*button, audio);
    }
    toggle->OnClick().Add(panel, &SettingsButtonsPanel::OnClick).Release();
    exit->OnClick().Add(panel, &SettingsButtonsPanel::OnExitClick).Release();
    // Runs last, when the elements, the injected services and the handlers are all in place.
    panel->Initialize();
    return panel;
}

} // namespace twinspot::SettingsPanelBuilder
