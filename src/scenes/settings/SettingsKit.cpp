/*
 * Supplies the shared parts from which settings windows are put together: the frame with backdrop
 * and close button, localised texts and buttons, and rows with an on/off switch. The functions
 * create nodes and return the pieces a caller still has to connect. Apart from the click sound of
 * a switch, they attach no behaviour to a press, so the caller subscribes the handlers.
 */
#include "scenes/settings/SettingsKit.h"

#include "engine/anchors/Anchor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/audio/ClickSound.h"
#include "scenes/common/UiArt.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot::SettingsKit {

using namespace SceneKit;

namespace {

// Shared by both text functions, which differ only in the component type. It returns the component
// and not the text; a caller that needs the text takes it from the component's node.
template <class T>
T* LocalisedText(Node& parent, const std::string& name, const char* key, Vector2 anchor, Vector2 box,
                 Vector2 position, float size, Color color) {
    Node* node = Place(parent, name, anchor, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    text->SetWrapping(true);
    T* component = node->AddComponent<T>();
    // On a live node the component localises as it is added: the key has to arrive through the changing setter.
    component->ChangeLocalisationKey(key);
    return component;
}

} // namespace

// close is an output: it is overwritten with the new button, which has no handler yet. The frame
// carries the nodes that a window component needs later.
Frame MakeFrame(Node& canvas, UiArt& art, const std::string& name, const char* headerKey, Vector2 panelSize,
                const std::string& closeName, Button*& close) {
    Frame frame;
    frame.root = Stretch(canvas, name);
    Node* backdrop = Stretch(*frame.root, "Backdrop");
    frame.backdrop = Fill(*backdrop, SHADE);
    frame.panel = Place(*frame.root, "Panel", CENTER, panelSize);
    Fill(*frame.panel, PANEL, art.Get("panel"));
    // The header is 280 narrower than the panel, which leaves 140 free on each side. That equals
    // the close button's width of 110 plus its offset of 30, so a change to one calls for a change
    // to the other.
    Localised(*frame.panel, "Header", headerKey, TOP, {panelSize.x - 280.0f, 120.0f}, {0.0f, -40.0f}, 64.0f);
    close = MakeButton(*frame.panel, closeName, "✕", TOP_RIGHT, {110.0f, 110.0f}, {-30.0f, -30.0f}, Color::White(),
                       art.Get("button_red"), 56.0f);
    return frame;
}

TextLocalizationComponent* Localised(Node& parent, const std::string& name, const char* key, Vector2 anchor,
                                     Vector2 box, Vector2 position, float size, Color color) {
    return LocalisedText<TextLocalizationComponent>(parent, name, key, anchor, box, position, size, color);
}

StyledTextLocalizationComponentWithParameters* LocalisedWithArguments(Node& parent, const std::string& name,
                                                                      const char* key, Vector2 anchor, Vector2 box,
                                                                      Vector2 position, float size, Color color) {
    return LocalisedText<StyledTextLocalizationComponentWithParameters>(parent, name, key, anchor, box, position,
                                                                        size, color);
}

Button* LocalisedButton(Node& parent, UiArt& art, const std::string& name, const char* key, Vector2 anchor,
                        Vector2 size, Vector2 position, const char* sprite, float captionSize) {
    Button* button = MakeButton(parent, name, "", anchor, size, position, Color::White(), art.Get(sprite), captionSize);
    // The button is made with an empty caption, and the localisation component goes on the child
    // named "Caption". If there is no such child, the button is still returned, but without a
    // localised text.
    if (Node* caption = button->GetNode().FindDeep("Caption")) {
        caption->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    }
    return button;
}

// Only the holder carries the bare name, for its node and for the anchor; the row gets the suffix
// "Row", so a search by name does not meet the row first.
Switch SwitchRow(Node& panel, UiArt& art, const std::string& name, const char* labelKey, Vector2 position,
                 AudioManager* audio) {
    Node* row = Place(panel, name + "Row", TOP, {760.0f, 120.0f}, position);
    if (Text* label = Localised(*row, "Label", labelKey, LEFT, {420.0f, 110.0f}, {0.0f, 0.0f}, 56.0f)
                          ->GetNode()
                          .GetComponent<Text>()) {
        label->SetAlignment(TextAlignment::MiddleLeft);
    }
    Switch result;
    Node* holder = Place(*row, name, RIGHT, {260.0f, 110.0f}, {0.0f, 0.0f});
    // The invisible image takes the presses for the whole switch, since the images of both looks
    // are no raycast targets.
    Fill(*holder, Color::White().WithAlpha(0.0f));
    result.button = holder->AddComponent<Button>();
    holder->AddComponent<Anchor>(name);
    // Both looks are built in full, one over the other, and both are left active. Showing the
    // right one is up to the component that receives result.on and result.off.
    for (const bool on : {true, false}) {
        Node* look = Stretch(*holder, on ? "On" : "Off");
        Fill(*look, on ? ON : OFF, art.Get("button_grey"))->SetRaycastTarget(false);
        Localised(*look, "Caption", on ? "settings_menu.on" : "settings_menu.off", CENTER, {240.0f, 100.0f}, {}, 52.0f,
                  Color::White());
        (on ? result.on : result.off) = look;
    }
    ClickSound::Add(*result.button, audio, ClickSound::SWITCH_SOUND);
    return result;
}

} // namespace twinspot::SettingsKit
